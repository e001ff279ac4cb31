#include "program_launch.hpp"

#include "ascii.hpp"
#include "preload_text.hpp"

namespace tavrik {

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// A character outside a class, as the regular expression must see it.
std::string literal(char c) {
  static constexpr std::string_view special = "\\^$.|?*+()[]{}/-";
  if (special.find(c) != std::string_view::npos) return std::string{'\\', c};
  return std::string(1, c);
}

// A character inside a class: only these mean something there.
std::string class_literal(char c) {
  if (c == '\\' || c == ']' || c == '[' || c == '^' || c == '-') return std::string{'\\', c};
  return std::string(1, c);
}

// "[...]" from `at` (its "["): the class, or nothing when it is not closed, so that the "[" is
// then taken as it is, as shells do.
std::optional<std::pair<std::string, std::size_t>> glob_class(std::string_view glob,
                                                              std::size_t at) {
  std::size_t i = at + 1;
  std::string out = "[";
  if (i < glob.size() && (glob[i] == '!' || glob[i] == '^')) {
    out += '^';
    ++i;
  }
  bool first = true;
  for (; i < glob.size(); ++i) {
    const char c = glob[i];
    if (c == ']' && !first) {
      out += ']';
      return std::pair{out, i + 1};
    }
    first = false;
    if (c == '\\' && i + 1 < glob.size()) {
      out += class_literal(glob[++i]);
    } else if (c == '-' && out.back() != '[' && out.back() != '^' && i + 1 < glob.size() &&
               glob[i + 1] != ']') {
      out += '-';
    } else {
      out += class_literal(c);
    }
  }
  return std::nullopt;
}

// A backslash before a glob character (or another backslash) takes it as it is; any other
// backslash is a Windows separator.
bool escapes_next(std::string_view glob, std::size_t at) {
  return glob[at] == '\\' && at + 1 < glob.size() &&
         std::string_view("*?[]\\").find(glob[at + 1]) != std::string_view::npos;
}

// A glob as a regular expression's body, and whether it holds a path separator (so that it is
// matched against the whole path rather than the file name).
struct GlobPattern {
  std::string body;
  bool path = false;
};

GlobPattern glob_pattern(std::string_view glob) {
  std::string out;
  bool path = false;
  for (std::size_t i = 0; i < glob.size();) {
    const char c = glob[i];
    if (c == '*') {
      const bool across = i + 1 < glob.size() && glob[i + 1] == '*';
      out += across ? "[\\s\\S]*" : "[^\\\\/]*";
      i += across ? 2 : 1;
      while (i < glob.size() && glob[i] == '*') ++i;
    } else if (c == '?') {
      out += "[^\\\\/]";
      ++i;
    } else if (c == '[') {
      if (auto cls = glob_class(glob, i)) {
        out += cls->first;
        i = cls->second;
      } else {
        out += literal(c);
        ++i;
      }
    } else if (escapes_next(glob, i)) {
      out += literal(glob[i + 1]);
      i += 2;
    } else if (is_separator(c)) {
      // Either separator matches either, so a glob typed with "/" matches Windows paths too.
      out += "[\\\\/]";
      path = true;
      ++i;
    } else {
      out += literal(c);
      ++i;
    }
  }
  return {out, path};
}

}  // namespace

std::string attach_pattern(const std::optional<std::string>& attach) {
  if (!attach) {
    std::string runners;
    for (const std::string_view name : runner_names) {
      if (!runners.empty()) runners += '|';
      runners += name;
    }
    return "^(?![\\s\\S]*[\\\\/]node_modules[\\\\/])(?![\\s\\S]*(?:^|[\\\\/])(?:" + runners +
           ")(?:-cli)?(?:\\.[cm]?js)?$)";
  }
  if (*attach == attach_all) return "";
  const GlobPattern glob = glob_pattern(*attach);
  return glob.path ? "^" + glob.body + "$" : "(?:^|[\\\\/])" + glob.body + "$";
}

std::string node_options_for_run(const std::optional<std::string>& users,
                                 std::string_view preload) {
  // Node.js splits the variable at spaces outside double quotes; inside them a backslash takes
  // the next character as it is.
  std::string quoted = "\"";
  for (const char c : preload) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string options = users.value_or("");
  if (!options.empty()) options += ' ';
  options += "--require " + quoted + " --inspect-publish-uid=http";
  return options;
}

std::vector<std::pair<std::string, std::string>> run_environment(
    const std::optional<std::string>& users_node_options, std::string_view preload,
    std::string_view channel, const std::optional<std::string>& attach) {
  return {
      {std::string(node_options_variable), node_options_for_run(users_node_options, preload)},
      {std::string(channel_variable), std::string(channel)},
      {std::string(attach_variable), attach_pattern(attach)},
  };
}

std::string_view preload_script() { return script_texts::preload; }

std::optional<Error> refused_command(std::span<const std::string> command) {
  if (command.empty()) return Error("no command to run");
  std::string_view name = command.front();
  if (const auto cut = name.find_last_of("/\\"); cut != std::string_view::npos) {
    name.remove_prefix(cut + 1);
  }
  if (name.size() > 4 && ascii::iequals(name.substr(name.size() - 4), ".exe")) {
    name.remove_suffix(4);
  }
  if (ascii::iequals(name, "deno")) {
    return Error(
               "start it with: deno run --inspect-wait=127.0.0.1:9229 SCRIPT, then run: "
               "tavrik_inspector 127.0.0.1:9229")
        .context(
            "Deno does not open its inspector for tavrik_inspector; a command run "
            "under the tool cannot be Deno");
  }
  if (ascii::iequals(name, "bun") || ascii::iequals(name, "bunx")) {
    return Error("Bun speaks another debugging protocol than V8's inspector")
        .context("a command run under tavrik_inspector cannot be Bun");
  }
  return std::nullopt;
}

int exit_status_of(ProgramStatus status) {
  return status.signalled ? 128 + status.value : status.value;
}

}  // namespace tavrik
