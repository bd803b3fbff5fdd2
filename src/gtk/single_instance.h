// One running copy per user. A unique GtkApplication on the session bus lets a second start ask the
// first to bring its window forward; a lock in the folder of the page's stored data keeps the rule
// without a session bus (or across two sessions of the same user), where the second start can only
// say that the calculator runs already.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.h"

typedef struct _GtkApplication GtkApplication;

namespace brimle {

class SingleInstance {
 public:
  // `activated` runs on the main thread: with true for this start once the loop runs, with false
  // each time a later start asks this copy for its window.
  SingleInstance(std::string application_id, std::string data_folder, std::function<void(bool first)> activated);
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

  InstanceClaim claim();

  // The event loop of the first copy, run by the application so that it leaves the bus cleanly.
  bool can_run() const { return registered_; }
  void run();
  void quit();

  // Called from the application's "activate" signal.
  void on_activate();

 private:
  void release_lock();

  std::string application_id_;
  std::string lock_path_;
  std::function<void(bool)> activated_;
  GtkApplication* application_ = nullptr;
  bool registered_ = false;  // as the first copy
  bool running_ = false;     // the application's loop has started
  bool first_activation_done_ = false;
  int lock_fd_ = -1;  // held for the life of the process by the first copy
};

}  // namespace brimle
