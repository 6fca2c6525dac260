/* The page's mbed TLS holds only what the profile's integrity hash needs: HMAC-SHA1 and Base64. */
#ifndef PELLO_MBEDTLS_CONFIG_H
#define PELLO_MBEDTLS_CONFIG_H

#define MBEDTLS_MD_C
#define MBEDTLS_SHA1_C
#define MBEDTLS_BASE64_C

#include "mbedtls/check_config.h"

#endif
