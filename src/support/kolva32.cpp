// The support library the program loads at start-up from its own folder.
// Its two entry points are looked up and never called.

extern "C" {

__attribute__((visibility("default"))) int TestData()
{
    return 0;
}

__attribute__((visibility("default"))) int TestKov()
{
    return 0;
}

} // extern "C"
