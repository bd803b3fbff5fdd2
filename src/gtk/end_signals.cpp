// The end signals through a Linux signalfd watched by the GLib main loop.
#include "gtk/end_signals.h"

#include <glib-unix.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <iterator>
#include <utility>

namespace brimle {
namespace {

// handler_sources_ holds one slot for each of these three signals.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

sigset_t end_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndSignals) sigaddset(&set, signal);
  return set;
}

gboolean on_handled(gpointer watch) {
  static_cast<const EndSignalWatch*>(watch)->fire();
  // Continuing keeps the handler installed for later signals.
  return G_SOURCE_CONTINUE;
}

gboolean on_readable(gint fd, GIOCondition, gpointer watch) {
  signalfd_siginfo info;
  bool any = false;
  while (read(fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) any = true;
  // The descriptor is non-blocking, so the loop drains every queued signal. Several signals in one
  // wake-up fire once.
  if (any) static_cast<const EndSignalWatch*>(watch)->fire();
  return G_SOURCE_CONTINUE;
}

}  // namespace

void block_end_signals() {
  const sigset_t set = end_signals();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void unblock_end_signals() {
  const sigset_t set = end_signals();
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

EndSignalWatch::EndSignalWatch(std::function<void()> on_signal) : on_signal_(std::move(on_signal)) {
  // The signals must be blocked first; otherwise they take their default action instead of
  // queueing for the descriptor.
  block_end_signals();
  const sigset_t set = end_signals();
  fd_ = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  // If signalfd fails, only the handlers below deliver the signals.
  if (fd_ >= 0) source_ = g_unix_fd_add(fd_, G_IO_IN, on_readable, this);
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
    handler_sources_[i] = g_unix_signal_add(kEndSignals[i], on_handled, this);
}

EndSignalWatch::~EndSignalWatch() {
  // GLib puts the default action back once the last of its sources for a signal is gone.
  for (unsigned source : handler_sources_)
    if (source) g_source_remove(source);
  if (source_) g_source_remove(source_);
  if (fd_ >= 0) close(fd_);
  // Once unblocked, a signal still pending takes its default action and ends the process.
  unblock_end_signals();
}

}  // namespace brimle
