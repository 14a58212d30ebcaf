// Whether this build runs under AddressSanitizer (gcc or clang): such builds
// give every block back as usual, so that the checker sees what the run
// released and a stray read of memory given back faults at once.
#ifndef VORLANE_SANITIZER_HPP
#define VORLANE_SANITIZER_HPP

#if defined(__SANITIZE_ADDRESS__)
#define VORLANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLANE_ADDRESS_SANITIZER 1
#endif
#endif

#endif
