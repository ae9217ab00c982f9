// The terminate handler of the lean programs (cmake/LeanPrograms.cmake). The C++ run time's
// own one prints the type of the exception that nobody caught, which links in its name
// demangler and a printf: about 75 KiB of a 32-bit program. The programs have no console to
// print on, so this definition takes the place of the run time's and ends the program as that
// one does after printing: with abort.
#include <cstdlib>
#include <exception>

void __gnu_cxx::__verbose_terminate_handler()
{
    std::abort();
}
