#include "launcher.hpp"

#include <span>
#include <vector>

#include "attach_by_pid.hpp"
#include "discovery.hpp"
#include "frontend_address.hpp"
#include "inspector_window.hpp"
#include "platform/process.hpp"
#include "platform/program.hpp"
#include "program_window.hpp"
#include "terminal_text.hpp"

namespace tavrik {

std::string console_line_ws_target(std::string_view ws_target) {
  return "tavrik_inspector: ws target  = " + std::string(ws_target) + "\n";
}

std::string console_line_devtools(std::string_view frontend_address) {
  return "tavrik_inspector: devtools   = " + std::string(frontend_address) + "\n";
}

std::string_view console_line_frontend_note() {
  return "tavrik_inspector: (frontend is embedded; override with TAVRIK_INSPECTOR_FRONTEND)\n";
}

namespace {

// The frontend address for a debugger URL: at the start, and whenever the window looks again.
std::string frontend_address_for(std::string_view debugger_url) {
  return compose_frontend_address(ws_target_from_debugger_url(debugger_url),
                                  ws_scheme_of_debugger_url(debugger_url));
}

Result<std::string> frontend_address_from_debugger_url(Result<std::string> debugger_url) {
  if (!debugger_url) return std::move(debugger_url).error();
  return frontend_address_for(debugger_url.value());
}

}  // namespace

shell::Rediscovery rediscovery_for(const LaunchOptions& options) {
  shell::Rediscovery rediscovery;
  // The same rules as at the start, on the same address and with the same choice of target.
  rediscovery.full = [address = options.inspector_address, target = options.target] {
    return frontend_address_from_debugger_url(discover_ws_url(address, target));
  };
  if (options.follow) {
    rediscovery.once = [address = options.inspector_address,
                        target = options.target]() -> Result<std::string> {
      auto body = fetch_targets_once(address);
      if (!body) return std::move(body).error();
      return frontend_address_from_debugger_url(choose_target(body.value(), target));
    };
  }
  return rediscovery;
}

namespace {

// --list-processes: one line per local Node.js or Deno process, with its inspector where it has
// one, and the runtime's version as the inspector tells it.
Status print_processes() {
  const PidProbe probe = system_pid_probe();
  const std::string lines =
      list_processes(local::node_and_deno_processes(), probe, [](const std::string& address) {
        auto body = fetch_once(address, "/json/version");
        return body ? version_from_json_version(body.value()) : std::string();
      });
  if (auto written = process::write_stdout(lines); !written) {
    return std::move(written).error().context("failed to write to standard output");
  }
  return success();
}

}  // namespace

Status run_launcher(const LaunchOptions& given) {
  if (given.list_processes) return print_processes();
  LaunchOptions options = given;
  if (options.pid) {
    // The process's own inspector address; from here on as if it had been given.
    const auto pid = parse_pid(*options.pid);
    if (!pid) return Error("--pid=" + *options.pid + " is not a process id");
    SteadyClock clock;
    auto address = inspector_address_of(*pid, system_pid_probe(), clock);
    if (!address) return std::move(address).error();
    options.inspector_address = std::move(address).value();
  }
  // Listing wins over everything else: it only looks, so it prints the lines and ends.
  if (options.list_targets) {
    auto lines = discover_target_lines(options.inspector_address, options.target);
    if (!lines) return std::move(lines).error();
    if (auto written = process::write_stdout(lines.value()); !written) {
      return std::move(written).error().context("failed to write to standard output");
    }
    return success();
  }
  auto debugger_url = discover_ws_url(options.inspector_address, options.target);
  if (!debugger_url) return std::move(debugger_url).error();

  const std::string ws_target = ws_target_from_debugger_url(debugger_url.value());
  const std::string frontend_address = frontend_address_for(debugger_url.value());

  // One write per line, so a reader on a pipe has every line as soon as it is complete.
  for (const std::string& line :
       {console_line_ws_target(ws_target), console_line_devtools(frontend_address),
        std::string(console_line_frontend_note())}) {
    if (auto written = process::write_stdout(line); !written) {
      return std::move(written).error().context("failed to write to standard output");
    }
  }
  if (options.print_url_only) return success();
  return open_inspector_window(frontend_address, rediscovery_for(options));
}

int run_program(const LaunchOptions& options) {
  // The program owns standard output here: the tool writes nothing there, only its reports to
  // standard error.
  if (auto refused = refused_command(options.command)) {
    write_error_report(*refused);
    return 1;
  }
  std::optional<program::StartFailure> failure;
  auto run = program::start_run({options.command, options.attach}, failure);
  if (run == nullptr) {
    write_error_report(failure ? failure->error : Error("cannot run the command"));
    return failure ? failure->exit_status : 1;
  }
  // Standard input and output are the program's: the run has its own hold on them, and the tool
  // and the window's processes let go of theirs.
  process::release_standard_input_output();
  ProgramWindow program(std::move(run), command_text(options.command));
  Error error = open_program_window(program);
  // No window, or the program could not start: nothing of it runs, and its folder goes.
  program.run().finish(program_grace);
  write_error_report(error);
  return program.failed_status().value_or(1);
}

void write_error_report(const Error& error) {
  // The report quotes the inspector's text; a terminal must not obey what it holds.
  const std::string text = format_error_report(error);
  process::write_stderr(process::stderr_is_terminal() ? escape_for_terminal(text) : text);
}

int process_entry(int argc, char** argv) {
  process::prepare();
  auto report = [](const Error& error) {
    write_error_report(error);
    return 1;
  };
  auto arguments = process::arguments(argc, argv);
  if (!arguments) return report(arguments.error());
  std::span<const std::string> words(arguments.value());
  if (!words.empty()) words = words.subspan(1);  // the program name

  auto options = parse_command_line(words);
  if (!options) return report(options.error());
  // Help and version only print: no inspector is looked up, whatever else the line holds.
  auto print = [&](std::string_view text) {
    if (auto written = process::write_stdout(text); !written) {
      return report(std::move(written).error().context("failed to write to standard output"));
    }
    return 0;
  };
  switch (options.value().action) {
    case CommandLineAction::show_help:
      return print(help_text());
    case CommandLineAction::show_version:
      return print(version_line());
    case CommandLineAction::launch:
      break;
  }
  if (!options.value().command.empty()) return run_program(options.value());
  auto outcome = run_launcher(options.value());
  if (!outcome) return report(outcome.error());
  return 0;
}

}  // namespace tavrik
