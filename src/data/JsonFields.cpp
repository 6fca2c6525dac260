/*
 * Converts single JSON values to booleans, 32-bit numbers, strings and colours, and reads one
 * object's members while remembering which were asked for. A failed conversion adds an error under
 * the value's path, leaves the output untouched and returns false, so the caller can go on and
 * gather further problems. JsonObject depends on order: the constructor checks the kind of node,
 * Member records each key as it is requested, and Finish compares the object against those
 * records, so it has to come after the last read.
 */
#include "data/JsonFields.hpp"

#include <cctype>
#include <cmath>
#include <limits>

namespace Velto::Data {

bool ReadValue(const Json& node, const std::string& path, ReadContext& context, bool& out) {
    if (!node.is_boolean()) {
        context.Errors.Add(path, "expected true or false, found " + ConfigErrors::Describe(node));
        return false;
    }
    out = node.get<bool>();
    return true;
}

bool ReadValue(const Json& node, const std::string& path, ReadContext& context, int32_t& out) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    // The parser stores non-negative whole numbers as unsigned. They are compared as uint64_t
    // because 18446744073709551615 read as int64_t would become -1 and pass the range check.
    if (node.is_number_unsigned()) {
        if (node.get<uint64_t>() > static_cast<uint64_t>(high)) {
            context.Errors.Add(path, "the whole number " + ConfigErrors::Describe(node) + " is out of range");
            return false;
        }
        out = static_cast<int32_t>(node.get<uint64_t>());
        return true;
    }
    // A number written as 1.0 is stored as floating point, so it is refused here although its
    // value is whole.
    if (!node.is_number_integer()) {
        context.Errors.Add(path, "expected a whole number, found " + ConfigErrors::Describe(node));
        return false;
    }
    int64_t value = node.get<int64_t>();
    if (value < low || value > high) {
        context.Errors.Add(path, "the whole number " + ConfigErrors::Describe(node) + " is out of range");
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool ReadValue(const Json& node, const std::string& path, ReadContext& context, float& out) {
    if (!node.is_number()) {
        context.Errors.Add(path, "expected a number, found " + ConfigErrors::Describe(node));
        return false;
    }
    double value = node.get<double>();
    // The range is checked while the value is still a double, since converting one beyond float's
    // range is undefined. 1e39 is refused, while 16777217 passes and is rounded to 16777216.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        context.Errors.Add(path, "the number " + ConfigErrors::Describe(node) + " is out of range");
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool ReadValue(const Json& node, const std::string& path, ReadContext& context, std::string& out) {
    if (!node.is_string()) {
        context.Errors.Add(path, "expected a text, found " + ConfigErrors::Describe(node));
        return false;
    }
    out = node.get<std::string>();
    return true;
}

bool ReadValue(const Json& node, const std::string& path, ReadContext& context, Engine::Color& out) {
    auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    bool valid = node.is_string();
    if (valid) {
        const auto& text = node.get_ref<const std::string&>();
        // The size is tested first, so an empty text never reaches text[0]. "#FF8800" has 7
        // characters and "#FF880080" has 9, and the loop then checks those after the '#'.
        valid = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        for (size_t i = 1; valid && i < text.size(); ++i)
            valid = isHex(text[i]);
    }
    if (!valid) {
        context.Errors.Add(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " +
                                     ConfigErrors::Describe(node));
        return false;
    }
    // FromHex is given only text whose length and digits have passed the checks above.
    out = Engine::Color::FromHex(node.get_ref<const std::string&>().c_str());
    return true;
}

std::string IndexPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The node and the context are held by reference, so both must outlive this object. A node that is
// not an object is reported once here, and Member and Finish then stay silent instead of repeating
// the fault for each field.
JsonObject::JsonObject(const Json& node, std::string path, ReadContext& context, bool hideValues)
    : _node(node), _path(std::move(path)), _context(context), _hideValues(hideValues) {
    if (!_node.is_object())
        _context.Errors.Add(_path, "expected an object, found " + (_hideValues
                                                                       ? std::string("a ") + _node.type_name()
                                                                       : ConfigErrors::Describe(_node)));
}

// Unknown keys come from the file and can have any length, so a key over 48 bytes is cut to keep
// messages short. Key "Title" under "$.Items[0]" gives "$.Items[0].Title".
std::string JsonObject::PathOf(std::string_view key) const {
    constexpr size_t maxShown = 48;
    if (key.size() > maxShown)
        return _path + "." + std::string(key.substr(0, maxShown)) + "...";
    return _path + "." + std::string(key);
}

// The returned pointer refers into the document's tree and is valid only while that tree lives
// unchanged.
const Json* JsonObject::Member(std::string_view key, bool optional) {
    if (!_node.is_object())
        return nullptr;
    // Recorded whatever the search finds, so a member that is present but of the wrong kind is not
    // reported a second time as unknown.
    _asked.emplace(key);
    auto found = _node.find(std::string(key));
    if (found == _node.end()) {
        if (!optional)
            _context.Errors.Add(PathOf(key), "missing");
        return nullptr;
    }
    return &*found;
}

void JsonObject::Finish() {
    if (!_node.is_object())
        return;
    for (const auto& [key, value] : _node.items())
        if (!_asked.contains(key))
            _context.Errors.Add(PathOf(key), _hideValues
                                                 ? std::string("unknown field")
                                                 : "unknown field (" + ConfigErrors::Describe(value) + ")");
}

} // namespace Velto::Data
