// The unique application and the per-user lock behind one running copy.
#include "gtk/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "gtk/compat.h"

namespace brimle {
namespace {

void on_application_activate(GApplication*, gpointer instance) {
  static_cast<SingleInstance*>(instance)->on_activate();
}

enum class Lock { Held, TakenByAnother, Unavailable };

// How long the copy that came first on the session bus waits for a start that took the lock in the
// same instant to let it go: that start finds this copy on the bus and ends, but on a loaded machine
// its registration may take seconds. A copy in another session holding the lock, which this bus
// cannot reach, is reported only after the wait.
constexpr int kLockWaitMs = 20000;
constexpr int kLockPollMs = 10;

bool try_lock(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace

SingleInstance::SingleInstance(std::string application_id, std::string data_folder, std::function<void(bool)> activated)
    : application_id_(std::move(application_id)),
      lock_path_(data_folder + "/instance.lock"),
      activated_(std::move(activated)) {
  g_mkdir_with_parents(data_folder.c_str(), 0700);
}

SingleInstance::~SingleInstance() {
  if (application_) g_object_unref(application_);
  if (lock_fd_ >= 0) close(lock_fd_);
}

void SingleInstance::run() {
  // Nothing else holds the application: the launcher's windows are not added to it.
  running_ = true;
  g_application_hold(G_APPLICATION(application_));
  g_application_run(G_APPLICATION(application_), 0, nullptr);
  g_application_release(G_APPLICATION(application_));
}

void SingleInstance::quit() { g_application_quit(G_APPLICATION(application_)); }

void SingleInstance::on_activate() {
  // The other start's request while this copy still waits for the lock: the window it asks for is
  // shown anyway once this copy runs.
  if (!running_) return;
  const bool first = !first_activation_done_;
  first_activation_done_ = true;
  activated_(first);
}

void SingleInstance::release_lock() {
  if (lock_fd_ >= 0) close(lock_fd_);
  lock_fd_ = -1;
}

InstanceClaim SingleInstance::claim() {
  // The lock first: it decides even when the bus cannot.
  Lock lock = Lock::Unavailable;
  std::string lock_error;
  lock_fd_ = open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) {
    lock_error = std::strerror(errno);
  } else if (try_lock(lock_fd_)) {
    lock = Lock::Held;
  } else {
    lock = errno == EWOULDBLOCK ? Lock::TakenByAnother : Lock::Unavailable;
    lock_error = std::strerror(errno);
  }

  std::string note;
  application_ = gtk_application_new(application_id_.c_str(), gtk_compat::kUniqueApplicationFlags);
  g_signal_connect(application_, "activate", G_CALLBACK(on_application_activate), this);
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(application_), nullptr, &error)) {
    note = std::string("Cannot register on the session bus: ") + (error ? error->message : "unknown error");
    g_clear_error(&error);
  } else if (g_application_get_is_remote(G_APPLICATION(application_))) {
    // The first copy on the bus may be waiting for this start's lock: it goes before that copy is
    // asked for its window.
    release_lock();
    // Running a remote application sends "activate" (with this start's startup notification, so
    // the window may take the focus) to the first copy, waits until it has left and leaves the bus.
    g_application_run(G_APPLICATION(application_), 0, nullptr);
    return {InstanceRole::RaisedOther, "the open calculator window was brought forward"};
  } else {
    registered_ = true;
    if (!g_application_get_dbus_connection(G_APPLICATION(application_)))
      note = "No session bus: a second start cannot bring this window forward; " + lock_path_ +
             " still keeps the calculator to one copy";
  }

  // Two starts in the same instant: this one came first on the bus, the other took the lock; the other
  // finds this copy on the bus, lets the lock go and ends, so this one shows the calculator.
  if (lock == Lock::TakenByAnother && registered_ && g_application_get_dbus_connection(G_APPLICATION(application_))) {
    for (int waited = 0; waited < kLockWaitMs && lock != Lock::Held; waited += kLockPollMs) {
      // The other start asks this copy over the bus before it lets the lock go: it is answered
      // meanwhile, or its registration would time out and it would run as a second calculator.
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      g_usleep(kLockPollMs * 1000);
      if (try_lock(lock_fd_)) lock = Lock::Held;
    }
  }

  switch (lock) {
    case Lock::Held:
      return {InstanceRole::First, note};
    case Lock::TakenByAnother:
      return {InstanceRole::OtherUnreachable,
              "another copy holds " + lock_path_ + " and cannot be asked over the session bus to show its window"};
    case Lock::Unavailable:
      break;
  }
  // A data folder that cannot hold the lock must not keep the calculator from starting.
  if (!note.empty()) note += "; ";
  return {InstanceRole::First, note + "cannot lock " + lock_path_ + ": " + lock_error};
}

}  // namespace brimle
