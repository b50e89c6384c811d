// The software renderer's workers are found by name and each kept on its own share of the cores;
// stand-in workers here are plain threads named as llvmpipe names its own.

#include "platform/present/render/gl/raster_threads.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace airtime::testing {
namespace {

// Threads that name themselves, report their id, and idle until the test ends.
class NamedThreads {
 public:
  explicit NamedThreads(const std::vector<std::string>& names) {
    for (const std::string& name : names)
      threads_.emplace_back([this, name] {
        pthread_setname_np(pthread_self(), name.c_str());
        std::unique_lock lock(mutex_);
        ids_.push_back(gettid());
        changed_.notify_all();
        changed_.wait(lock, [this] { return done_; });
      });
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ids_.size() == names.size(); });
  }
  ~NamedThreads() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  std::vector<pid_t> Ids() {
    std::lock_guard lock(mutex_);
    return ids_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<pid_t> ids_;
  bool done_ = false;
  std::vector<std::thread> threads_;
};

cpu_set_t AffinityOf(pid_t thread) {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(thread, sizeof set, &set), 0);
  return set;
}

// Runs `body` on a thread limited to the first `cores` cores this process may use.
template <typename Body>
void OnCores(int cores, Body body) {
  std::thread([&] {
    cpu_set_t allowed = AffinityOf(0), some;
    CPU_ZERO(&some);
    for (int c = 0, kept = 0; c < CPU_SETSIZE && kept < cores; ++c)
      if (CPU_ISSET(c, &allowed)) CPU_SET(c, &some), ++kept;
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    body(some);
  }).join();
}

TEST(RasterThreadsTest, EachWorkerGetsItsOwnCoresAndTogetherAllOfThem) {
  cpu_set_t allowed = AffinityOf(0);
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "needs two cores";
  const int cores = std::min(CPU_COUNT(&allowed), gl::kMostSpreadCores);
  OnCores(cores, [&](const cpu_set_t& given) {
    NamedThreads workers({"tworker-0", "tworker-1", "tworker-x", "other"});
    EXPECT_EQ(gl::SpreadRasterThreads("tworker-"), 2);
    std::vector<pid_t> ids = workers.Ids();
    cpu_set_t shares[4];
    for (size_t i = 0; i < ids.size(); ++i) shares[i] = AffinityOf(ids[i]);
    // The threads started in any order: find the two workers' shares by their size.
    std::vector<cpu_set_t> moved;
    for (const cpu_set_t& s : shares)
      if (!CPU_EQUAL(&s, &given)) moved.push_back(s);
    ASSERT_EQ(moved.size(), 2u) << "only the numbered workers change";
    cpu_set_t both, overlap;
    CPU_OR(&both, &moved[0], &moved[1]);
    CPU_AND(&overlap, &moved[0], &moved[1]);
    EXPECT_EQ(CPU_COUNT(&overlap), 0);
    EXPECT_TRUE(CPU_EQUAL(&both, &given));
    EXPECT_GE(CPU_COUNT(&moved[0]), 1);
    EXPECT_GE(CPU_COUNT(&moved[1]), 1);
  });
}

TEST(RasterThreadsTest, LeavesThreadsAloneWhenThereIsNothingToSpread) {
  struct Case {
    const char* what;
    int cores, mostCores;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"more workers than cores", 1, 4, {"tworker-0", "tworker-1"}},
      {"more cores than spreading is for", 2, 1, {"tworker-0", "tworker-1"}},
      {"one worker", 2, 4, {"tworker-0"}},
      {"no worker of that name", 2, 4, {"other-0", "other-1"}},
  };
  for (const Case& c : cases) {
    OnCores(c.cores, [&](const cpu_set_t& given) {
      NamedThreads threads(c.names);
      EXPECT_EQ(gl::SpreadRasterThreads("tworker-", c.mostCores), 0) << c.what;
      for (pid_t id : threads.Ids()) {
        cpu_set_t now = AffinityOf(id);
        EXPECT_TRUE(CPU_EQUAL(&now, &given)) << c.what;
      }
    });
  }
}

}  // namespace
}  // namespace airtime::testing
