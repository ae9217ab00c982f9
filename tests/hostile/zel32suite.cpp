// The hostile-message suite of zel32.
#include "dialogtarget.h"

hostile::Program hostile::SuiteProgram()
{
    return Program::Zel32;
}
