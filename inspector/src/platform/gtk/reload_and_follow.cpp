#include "platform/gtk/reload_and_follow.hpp"

#include <gio/gio.h>

#include <optional>

namespace tavrik::shell::gtkhost {

namespace {

void carry_out(ViewState& state, const RediscoveryStep& step);

// One lookup, run on a worker thread: it blocks on the inspector while the window goes on.
struct LookupJob {
  FrontendLookup lookup;
  std::optional<Result<std::string>> found;
};

void forget_job(gpointer job) { delete static_cast<LookupJob*>(job); }

void run_lookup(GTask* task, gpointer, gpointer job, GCancellable*) {
  auto* work = static_cast<LookupJob*>(job);
  work->found = work->lookup();
  g_task_return_boolean(task, TRUE);
}

// Back on the main thread. The task held the view, and so its state, alive until here.
void on_lookup_done(GObject* view, GAsyncResult* result, gpointer) {
  ViewState* state = view_state_of(view);
  const auto* job = static_cast<LookupJob*>(g_task_get_task_data(G_TASK(result)));
  if (state == nullptr || job == nullptr || !job->found) return;
  carry_out(*state, state->rules.look_finished(*job->found));
}

void carry_out(ViewState& state, const RediscoveryStep& step) {
  if (step.open) load_frontend(state, *step.open);
  if (step.start_look) {
    GTask* task = g_task_new(state.view, nullptr, on_lookup_done, nullptr);
    g_task_set_task_data(task, new LookupJob{state.rules.lookup_for(*step.start_look), {}},
                         forget_job);
    g_task_run_in_thread(task, run_lookup);
    g_object_unref(task);
  }
}

gboolean on_follow_timer(gpointer state) {
  auto& view_state = *static_cast<ViewState*>(state);
  carry_out(view_state, view_state.rules.follow_tick());
  return G_SOURCE_CONTINUE;
}

}  // namespace

void request_reload(ViewState& state) { carry_out(state, state.rules.reload_requested()); }

void follow_lost_target(ViewState& state) { carry_out(state, state.rules.target_lost()); }

void start_following(ViewState& state) {
  if (!state.rules.follows() || state.follow_timer != 0) return;
  // Whole seconds let GLib wake the process together with its other once-a-second sources.
  state.follow_timer =
      g_timeout_add_seconds(static_cast<guint>(follow_interval_ms / 1000), on_follow_timer, &state);
}

}  // namespace tavrik::shell::gtkhost
