// The crypto primitives from mbed TLS, which builds for the page where OpenSSL does not.
#pragma once

#include "platform/crypto/CryptoLibrary.hpp"

namespace Engine {

const CryptoLibrary& MbedTlsCrypto();

} // namespace Engine
