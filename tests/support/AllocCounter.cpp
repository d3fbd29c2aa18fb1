#include "tests/support/AllocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(VOLTRUN_SANITIZED)
// From the sanitizer runtime (its header is not always installed with the compiler).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {
std::atomic<bool> g_on{false};
std::atomic<std::int64_t> g_count{0};
std::atomic<std::int64_t> g_newCount{0};

void Count() {
    if (g_on.load(std::memory_order_relaxed)) g_count.fetch_add(1, std::memory_order_relaxed);
}

#if defined(VOLTRUN_SANITIZED)
// Under the address sanitizer the C heap is the sanitizer's: its allocation hook sees every block, those of
// operator new included (it allocates through malloc below), so operator new does not count on its own.
void OnSanitizerMalloc(const volatile void*, std::size_t) { Count(); }
void OnSanitizerFree(const volatile void*) {}
[[maybe_unused]] const int g_hooked = __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree);
void* HeapAllocate(std::size_t size) { return std::malloc(size); }
void* HeapAllocateAligned(std::size_t align, std::size_t size) { return std::aligned_alloc(align, size); }
void CountNew() {}
#else
// Elsewhere the C heap entry points below replace the C library's and count, and operator new counts itself and
// goes to the C library's allocator directly, so that one allocation counts once.
void* HeapAllocate(std::size_t size);
void* HeapAllocateAligned(std::size_t align, std::size_t size);
void CountNew() {
    if (g_on.load(std::memory_order_relaxed)) g_newCount.fetch_add(1, std::memory_order_relaxed);
    Count();
}
#endif

void* Allocate(std::size_t size) {
    CountNew();
    if (size == 0) size = 1;
    void* p = HeapAllocate(size);
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    CountNew();
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    void* p = HeapAllocateAligned(a, rounded == 0 ? a : rounded);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

#if !defined(VOLTRUN_SANITIZED)
// glibc's own allocator under its internal names; a program may replace malloc and friends and forward to these
// (free stays the C library's: the blocks are its own).
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}
void* memalign(std::size_t align, std::size_t size) {
    Count();
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
    if (align < sizeof(void*) || (align & (align - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(align, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}

namespace {
void* HeapAllocate(std::size_t size) { return __libc_malloc(size); }
void* HeapAllocateAligned(std::size_t align, std::size_t size) { return __libc_memalign(align, size); }
} // namespace
#endif

namespace voltrun {
void AllocCounter::Start() {
    g_count.store(0);
    g_newCount.store(0);
    g_on.store(true);
}
std::int64_t AllocCounter::Stop() {
    g_on.store(false);
    return g_count.load();
}
std::int64_t AllocCounter::count() { return g_count.load(); }
std::int64_t AllocCounter::newCount() { return g_newCount.load(); }
} // namespace voltrun

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The nothrow forms must report failure as null, and an exception leaving a noexcept function
    // would end the program.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
