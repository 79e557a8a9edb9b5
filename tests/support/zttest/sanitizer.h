#ifndef ZT_TESTS_SUPPORT_ZTTEST_SANITIZER_H
#define ZT_TESTS_SUPPORT_ZTTEST_SANITIZER_H

// ZTTEST_NO_ADDRESS_LIMIT is 1 in a build whose sanitizer maps shadow
// memory far larger than any address-space limit a test would set
// (AddressSanitizer, ThreadSanitizer), 0 elsewhere. GCC says
// __SANITIZE_ADDRESS__ and __SANITIZE_THREAD__, clang answers __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ZTTEST_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define ZTTEST_NO_ADDRESS_LIMIT 1
#endif
#endif
#ifndef ZTTEST_NO_ADDRESS_LIMIT
#define ZTTEST_NO_ADDRESS_LIMIT 0
#endif

#endif
