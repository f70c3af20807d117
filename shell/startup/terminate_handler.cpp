// What the program does when an exception escapes: says what was thrown, then ends. The standard
// library's own handler does the same but spells the type's name out through its demangler, the
// largest piece of the library the program would otherwise carry (45 KB), for a line no window
// shows; this one gives the name as the compiler stores it. Linked into the program itself, so
// that the library's handler is never pulled in.

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    if (const std::type_info* type = abi::__cxa_current_exception_type()) {
        std::fprintf(stderr, "terminate called after throwing an exception of type %s\n",
                     type->name());
        try {
            throw;
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "  what(): %s\n", failure.what());
        } catch (...) {
        }
    } else {
        std::fputs("terminate called without an active exception\n", stderr);
    }
    std::abort();
}

}  // namespace __gnu_cxx
