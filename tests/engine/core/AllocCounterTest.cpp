#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/AllocCounter.h"

namespace {

// The C libraries under the engine allocate through the C heap, not operator new: the counter has to see both.
// Calls go through volatile pointers so that the compiler cannot fold an allocation and its release away.
void* (*volatile g_malloc)(std::size_t) = std::malloc;
void* (*volatile g_calloc)(std::size_t, std::size_t) = std::calloc;
void* (*volatile g_realloc)(void*, std::size_t) = std::realloc;
void* (*volatile g_alignedAlloc)(std::size_t, std::size_t) = std::aligned_alloc;
char* (*volatile g_strdup)(const char*) = ::strdup;

struct Case {
    const char* name;
    std::function<void()> allocate;
};

} // namespace

TEST(AllocCounter, CountsOperatorNewAndEveryEntryOfTheCHeap) {
    const std::vector<Case> cases = {
        {"operator new", [] { auto p = std::make_unique<std::string>(100, 'x'); }},
        {"malloc", [] { std::free(g_malloc(64)); }},
        {"calloc", [] { std::free(g_calloc(8, 8)); }},
        {"realloc", [] { std::free(g_realloc(nullptr, 64)); }},
        {"aligned_alloc", [] { std::free(g_alignedAlloc(64, 128)); }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             ASSERT_EQ(posix_memalign(&p, 64, 128), 0);
             std::free(p);
         }},
        {"a C library function that allocates (strdup)", [] { std::free(g_strdup("allocated by the C library")); }},
    };
    for (const Case& c : cases) {
        voltrun::AllocCounter::Start();
        c.allocate();
        const auto counted = voltrun::AllocCounter::Stop();
        EXPECT_GE(counted, 1) << c.name;
        EXPECT_LE(counted, 2) << c.name << ": one allocation counted once (a string may take one more)";
    }
}

TEST(AllocCounter, CountsNothingWhileOff) {
    voltrun::AllocCounter::Start();
    voltrun::AllocCounter::Stop();
    std::free(g_malloc(64));
    auto p = std::make_unique<int>(1);
    EXPECT_EQ(voltrun::AllocCounter::count(), 0);
}
