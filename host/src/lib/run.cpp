#include "lib/run.hpp"

#include <pthread.h>

#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "lib/app_context.hpp"
#include "lib/fatal.hpp"
#include "shell/shell.hpp"

namespace tarnwick {

namespace {

// The stack a Linux main thread has, given on every platform (Windows gives
// its main thread 1 MiB), so the context is built alike everywhere.
constexpr std::size_t contextStackBytes = std::size_t{8} * 1024 * 1024;
constexpr const char* contextThreadName = "tarnwick-ctx";

struct ContextJob {
  std::optional<std::variant<AppContext, std::string>> result;
};

void* buildOnThread(void* raw) {
  pthread_setname_np(pthread_self(), contextThreadName);
  auto* job = static_cast<ContextJob*>(raw);
  try {
    job->result = buildContext();
  } catch (const std::exception& error) {
    job->result = std::string(error.what());
  }
  return nullptr;
}

// The context is built on a thread of its own with a generous stack; the
// calling thread waits for it and takes the result.
AppContext buildContextOnThread() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int status = pthread_attr_setstacksize(&attributes, contextStackBytes);
  ContextJob job;
  pthread_t thread{};
  if (status == 0) {
    status = pthread_create(&thread, &attributes, buildOnThread, &job);
  }
  pthread_attr_destroy(&attributes);
  if (status != 0) {
    fatal(std::string("unable to create thread with 8MiB stack: ") + std::strerror(status));
  }
  pthread_join(thread, nullptr);
  if (!job.result || std::holds_alternative<std::string>(*job.result)) {
    fatal("creating the generated application context failed: " +
          (job.result ? std::get<std::string>(*job.result) : std::string("no result")));
  }
  return std::get<AppContext>(*job.result);
}

}  // namespace

void runApplication(const shell::Options& options) {
  const AppContext context = buildContextOnThread();
  if (const auto error = shell::runMainWindow(context, options)) {
    shell::showFailure(*error);
    fatal("running the application failed: " + *error);
  }
}

}  // namespace tarnwick
