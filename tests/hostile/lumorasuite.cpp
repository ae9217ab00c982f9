// The hostile-message suite of lumora.
#include "dialogtarget.h"

hostile::Program hostile::SuiteProgram()
{
    return Program::Lumora;
}
