#include "transitions/main_thread.h"

#include <chrono>
#include <memory>

namespace transitions {

void QueueMainThread::RunAndWait(std::function<void()> task) {
  auto done = std::make_shared<bool>(false);
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back([this, task = std::move(task), done] {
      task();
      std::lock_guard inner(mutex_);
      *done = true;
      wake_.notify_all();
    });
    wake_.notify_all();
  }
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return *done; });
}

void QueueMainThread::Post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  wake_.notify_all();
}

void QueueMainThread::ProcessEvents() {
  std::deque<std::function<void()>> batch;
  {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return !tasks_.empty(); });
    batch.swap(tasks_);
  }
  for (auto& task : batch) task();
}

}  // namespace transitions
