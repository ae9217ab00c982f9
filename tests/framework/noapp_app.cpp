// A program on the class library that makes no application object: the library's entry has
// nothing to run.
