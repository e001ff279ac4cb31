// The Linux host's rule for the web view's language from the locale.
#include "platform/gtk/language_tag.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavrik::gtk {
namespace {

TEST(LanguageTag, FromPosixLocaleNames) {
  struct Case {
    std::string locale;
    std::optional<std::string> tag;
  };
  const std::vector<Case> cases = {
      {"de_DE.UTF-8", "de-DE"},
      {"pt_BR", "pt-BR"},
      {"en", "en"},
      {"EN_us.iso88591", "en-US"},
      {"es_419.UTF-8", "es-419"},
      {"ast_ES.UTF-8", "ast-ES"},
      {"sr_RS@latin", "sr-Latn-RS"},
      {"uz_UZ.UTF-8@cyrillic", "uz-Cyrl-UZ"},
      {"de_DE@euro", "de-DE"},
      {"en-GB", "en-GB"},
      // The locales that name no language, and names of another form.
      {"C", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},
      {"", std::nullopt},
      {"e", std::nullopt},
      {"english", std::nullopt},
      {"en_", std::nullopt},
      {"en_USA", std::nullopt},
      {"en_1", std::nullopt},
      {"d3_DE", std::nullopt},
      {"en US", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(language_tag_for_locale(c.locale), c.tag) << c.locale;
  }
}

TEST(LanguageTag, PreferredLanguagesInOrderOnceWithEnglishWhenNoneIsLeft) {
  using List = std::vector<std::string_view>;
  using Tags = std::vector<std::string>;
  // GLib's list for LANG=C.UTF-8, as on these machines.
  EXPECT_EQ(preferred_languages(List{"C.UTF-8", "C"}), Tags{"en-US"});
  EXPECT_EQ(preferred_languages(List{}), Tags{"en-US"});
  // GLib's list for LANG=de_DE.UTF-8 and for LANGUAGE=fr:de.
  EXPECT_EQ(preferred_languages(List{"de_DE.UTF-8", "de_DE", "de.UTF-8", "de", "C"}),
            (Tags{"de-DE", "de"}));
  EXPECT_EQ(preferred_languages(List{"fr", "de_DE.UTF-8", "de_DE", "de", "C"}),
            (Tags{"fr", "de-DE", "de"}));
}

}  // namespace
}  // namespace tavrik::gtk
