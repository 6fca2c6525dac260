// The full, namespace-qualified name of a type in dotted form ("Velto.Pool.GamePool"), read from the
// compiler's own spelling of a template argument, so no registration is needed.
#pragma once

#include <string>
#include <string_view>

namespace Velto::Core {

namespace Detail {
template <class T> constexpr std::string_view RawTypeName() {
#if defined(__clang__) || defined(__GNUC__)
    return __PRETTY_FUNCTION__;
#else
#error "TypeName needs a compiler that spells __PRETTY_FUNCTION__"
#endif
}
} // namespace Detail

template <class T> std::string TypeName() {
    std::string_view raw = Detail::RawTypeName<T>();
    size_t start = raw.find("T = ");
    if (start == std::string_view::npos)
        return std::string(raw);
    start += 4;
    size_t end = raw.find_first_of(";]", start);
    std::string_view name = raw.substr(start, end - start);
    std::string dotted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

} // namespace Velto::Core
