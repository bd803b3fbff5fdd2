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
  g_application_hold(G_APPLICATION(application_));
  g_application_run(G_APPLICATION(application_), 0, nullptr);
  g_application_release(G_APPLICATION(application_));
}

void SingleInstance::quit() { g_application_quit(G_APPLICATION(application_)); }

void SingleInstance::on_activate() {
  const bool first = !first_activation_done_;
  first_activation_done_ = true;
  activated_(first);
}

InstanceClaim SingleInstance::claim() {
  // The lock first: it decides even when the bus cannot.
  Lock lock = Lock::Unavailable;
  std::string lock_error;
  lock_fd_ = open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock_fd_ < 0) {
    lock_error = std::strerror(errno);
  } else if (flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) {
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
