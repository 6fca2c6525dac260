# mbed TLS from Debian's libmbedtls-dev, as one imported target like the page build's own.
find_path(PELLO_MBEDTLS_INCLUDE mbedtls/md.h REQUIRED)
find_library(PELLO_MBEDCRYPTO mbedcrypto REQUIRED)
add_library(MbedTLS::mbedcrypto UNKNOWN IMPORTED GLOBAL)
set_target_properties(MbedTLS::mbedcrypto PROPERTIES IMPORTED_LOCATION ${PELLO_MBEDCRYPTO}
                                                     INTERFACE_INCLUDE_DIRECTORIES ${PELLO_MBEDTLS_INCLUDE})
