#include "program_command.hpp"

#include <windows.h>

#include <algorithm>

#include "win32_text.hpp"

namespace tavrik::program::win32 {

namespace {

bool is_separator(wchar_t c) { return c == L'\\' || c == L'/' || c == L':'; }

std::wstring_view extension_of(std::wstring_view path) {
  const auto dot = path.find_last_of(L'.');
  if (dot == std::wstring_view::npos) return {};
  if (const auto cut = path.find_last_of(L"\\/:"); cut != std::wstring_view::npos && cut > dot) {
    return {};
  }
  return path.substr(dot);
}

bool iequal(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::vector<std::wstring_view> split(std::wstring_view list) {
  std::vector<std::wstring_view> parts;
  while (!list.empty()) {
    const auto cut = list.find(L';');
    std::wstring_view part = list.substr(0, cut);
    list = cut == std::wstring_view::npos ? std::wstring_view{} : list.substr(cut + 1);
    if (part.size() >= 2 && part.front() == L'"' && part.back() == L'"') {
      part = part.substr(1, part.size() - 2);
    }
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

std::wstring_view name_of(std::wstring_view entry) {
  // "=C:=C:\folder": a name may begin with "=".
  const auto equals = entry.find(L'=', 1);
  return entry.substr(0, equals);
}

}  // namespace

std::wstring quote_argument(std::wstring_view word) {
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring_view::npos) {
    return std::wstring(word);
  }
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there each stands for itself doubled.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

std::wstring command_line_of(std::wstring_view program, std::span<const std::wstring> arguments) {
  // The program's name is read up to the next space, or between quotes, with no escapes.
  std::wstring line = program.find_first_of(L" \t") == std::wstring_view::npos
                          ? std::wstring(program)
                          : L"\"" + std::wstring(program) + L"\"";
  for (const std::wstring& argument : arguments) line += L" " + quote_argument(argument);
  return line;
}

std::optional<std::wstring> cmd_refuses(std::wstring_view word) {
  static constexpr std::wstring_view acted_on = L"\"%!^&|<>\r\n";
  const auto at = word.find_first_of(acted_on);
  if (at == std::wstring_view::npos) return std::nullopt;
  switch (word[at]) {
    case L'\r':
      return L"a carriage return";
    case L'\n':
      return L"a line feed";
    default:
      return L"\"" + std::wstring(1, word[at]) + L"\"";
  }
}

Result<std::wstring> batch_command_line(std::wstring_view comspec, std::wstring_view batch,
                                        std::span<const std::wstring> arguments) {
  // cmd reads the line itself: "%" and "!" expand even between quotes, a quote ends the quoted
  // part, and outside it "&", "|", "<", ">" and "^" start other commands. A word holding any of
  // them could run something else, so the batch file is not run at all.
  auto refuse = [&](std::wstring_view word, const std::wstring& what) -> Error {
    return Error("the batch file " + tavrik::win32::to_utf8_lossy(batch) +
                 " would be run by cmd, "
                 "which would act on the " +
                 tavrik::win32::to_utf8_lossy(what) + " in " +
                 (word == batch ? std::string("its path")
                                : "the argument " + tavrik::win32::to_utf8_lossy(word)));
  };
  if (auto what = cmd_refuses(batch)) return refuse(batch, *what);
  for (const std::wstring& argument : arguments) {
    if (auto what = cmd_refuses(argument)) return refuse(argument, *what);
  }
  std::wstring inner = L"\"" + std::wstring(batch) + L"\"";
  for (const std::wstring& argument : arguments) inner += L" " + quote_argument(argument);
  // /d: no AutoRun commands; /s: the outer quotes are taken off and the rest run as it is;
  // /v:off: no "!" expansion, whatever the registry says.
  return command_line_of(comspec, {}) + L" /d /s /v:off /c \"" + inner + L"\"";
}

std::optional<std::wstring> find_command(std::wstring_view name, std::wstring_view path_list,
                                         std::wstring_view pathext,
                                         bool (*exists)(const std::wstring& path)) {
  if (name.empty()) return std::nullopt;
  std::vector<std::wstring_view> extensions = split(pathext);
  if (extensions.empty()) extensions = {L".COM", L".EXE", L".BAT", L".CMD"};
  auto look_in = [&](const std::wstring& base) -> std::optional<std::wstring> {
    if (!extension_of(base).empty() && exists(base)) return base;
    for (const std::wstring_view extension : extensions) {
      std::wstring candidate = base + std::wstring(extension);
      if (exists(candidate)) return candidate;
    }
    return std::nullopt;
  };
  if (std::any_of(name.begin(), name.end(), is_separator)) return look_in(std::wstring(name));
  for (const std::wstring_view folder : split(path_list)) {
    std::wstring base(folder);
    if (!is_separator(base.back())) base += L'\\';
    base += name;
    if (auto found = look_in(base)) return found;
  }
  return std::nullopt;
}

CommandKind command_kind(std::wstring_view path) {
  const std::wstring_view extension = extension_of(path);
  if (iequal(extension, L".exe") || iequal(extension, L".com")) return CommandKind::program;
  if (iequal(extension, L".bat") || iequal(extension, L".cmd")) return CommandKind::batch;
  return CommandKind::unrunnable;
}

std::wstring environment_block(std::span<const std::wstring> current,
                               std::span<const std::pair<std::wstring, std::wstring>> set) {
  std::vector<std::wstring> entries;
  for (const std::wstring& entry : current) {
    const std::wstring_view name = name_of(entry);
    const bool replaced = std::any_of(
        set.begin(), set.end(), [&](const auto& variable) { return iequal(variable.first, name); });
    if (!replaced && !entry.empty()) entries.push_back(entry);
  }
  for (const auto& [name, value] : set) entries.push_back(name + L"=" + value);
  std::stable_sort(
      entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
        const std::wstring_view left = name_of(a);
        const std::wstring_view right = name_of(b);
        return CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                    static_cast<int>(right.size()), TRUE) == CSTR_LESS_THAN;
      });
  std::wstring block;
  for (const std::wstring& entry : entries) {
    block += entry;
    block += L'\0';
  }
  block += L'\0';
  if (entries.empty()) block += L'\0';
  return block;
}

}  // namespace tavrik::program::win32
