// Linked into test programs that open windows or GL contexts: the graphics drivers keep allocations past
// exit that are not ours, so leak checking is off there. Address and undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
