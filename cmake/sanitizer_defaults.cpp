// Default AddressSanitizer options of every program of a sanitized build;
// ASAN_OPTIONS still overrides each flag it names.
//
// intercept_tls_get_addr=0: the sanitizer runtimes of GCC up to 13 (and LLVM
// up to 16) record each dynamic TLS block that __tls_get_addr hands out, and
// take a block whose address lies 16 bytes into a page for one carrying the
// header glibc gave such blocks before 2.25: the two words before it are read
// as the block's start and length. Since glibc 2.25 no such header exists,
// and a block the allocator happens to place at that offset is recorded with
// a garbage range; LeakSanitizer's tracer then dies scanning it at the
// program's exit ("DTLS ... Tracer caught signal 11"), after every test has
// passed. Where a block lands moves with any change to the number of
// allocations made before it, so the crash comes and goes with unrelated
// changes and machines. Without the interception those blocks are not
// scanned for pointers: a leak check can only report more, never less.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
