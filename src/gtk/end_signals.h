// SIGTERM, SIGINT and SIGHUP as requests to end. A logout or shutdown sends SIGTERM to every process
// of the session at once, and Ctrl+C in a terminal SIGINT to the whole process group: WebKit's own
// processes would die at once, before the page could write what it has pending. So the signals are
// blocked from the start, which every process started later inherits; WebKit's processes end with
// the launcher, when their connection closes. The launcher itself takes them from a descriptor
// while every thread blocks them, and through a handler when one arrives at a thread that does not
// (a library may have started one before the launcher could block them).
#pragma once

#include <functional>

namespace brimle {

// Blocks the three signals in this thread and every thread and process started after it. Call
// before anything else starts threads or processes.
void block_end_signals();
// Outside the main loop (a message box) the signals end the process at once again.
void unblock_end_signals();

// Delivers the blocked signals to `on_signal` on the main loop while it lives; on destruction the
// signals are unblocked again, so outside the loop (a message box after a failed start) they end
// the process at once, as by default.
class EndSignalWatch {
 public:
  explicit EndSignalWatch(std::function<void()> on_signal);
  EndSignalWatch(const EndSignalWatch&) = delete;
  EndSignalWatch& operator=(const EndSignalWatch&) = delete;
  ~EndSignalWatch();

  void fire() const { on_signal_(); }

 private:
  std::function<void()> on_signal_;
  int fd_ = -1;
  unsigned source_ = 0;
  unsigned handler_sources_[3] = {};
};

}  // namespace brimle
