// Linked into the scanning helper in sanitizer builds only. SANE's backends leak from threads of
// their own and are unloaded by sane_exit() before the leak report, so the report cannot name
// them and no suppression can match them. Every other check of the sanitizers stays on.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}
