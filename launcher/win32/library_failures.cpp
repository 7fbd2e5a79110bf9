// The C++ library reports a failed allocation or a broken precondition (a length past max_size,
// an index out of range) by throwing. The launcher is built without exceptions and catches none,
// so these end the process as an uncaught exception would: through the terminate handler, with
// the launcher's own exit code for an internal fault. Defining them here (and the allocation
// functions, whose library versions throw std::bad_alloc) keeps the library's exception machinery
// out of the executable: the unwinder, the thread library it locks with, the exception classes
// and the strings they hold, about 100 KB of a 32-bit build.
#include <cstdlib>
#include <exception>
#include <new>

namespace {

[[noreturn]] void EndAsUncaught() {
    __gnu_cxx::__verbose_terminate_handler();
    std::abort();  // not reached: the handler ends the process
}

void* Allocated(std::size_t size) {
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    EndAsUncaught();
}

}  // namespace

namespace std {

void __throw_bad_alloc() { EndAsUncaught(); }
void __throw_bad_array_new_length() { EndAsUncaught(); }
void __throw_length_error(const char*) { EndAsUncaught(); }
void __throw_logic_error(const char*) { EndAsUncaught(); }
void __throw_out_of_range_fmt(const char*, ...) { EndAsUncaught(); }
void __throw_bad_function_call() { EndAsUncaught(); }

}  // namespace std

void* operator new(std::size_t size) { return Allocated(size); }
void* operator new[](std::size_t size) { return Allocated(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
