// The autoplay driver is part of the executable, not of a library: compile it in here.
#include "e2e/AutoplaySources.cpp"
