// The crypto primitives from OpenSSL 3, the library the native game signs its saves with.
#pragma once

#include "platform/crypto/CryptoLibrary.hpp"

namespace Engine {

const CryptoLibrary& OpenSslCrypto();

} // namespace Engine
