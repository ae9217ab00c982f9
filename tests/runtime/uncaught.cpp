// Lets an exception leave main, as a fault in a program would: the lean programs' terminate
// handler ends it with abort, without the run time's report of the exception's type.
#include <stdexcept>

int main()
{
    throw std::runtime_error("nobody catches this");
}
