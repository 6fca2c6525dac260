/*
 * Turns configuration text into a JSON tree, and reads such text from disk, under limits on size
 * and depth. ParseJsonDocument tests both limits on the raw text before parsing it. Text that
 * parses is walked a second time to find repeated member names, which the finished tree no longer
 * shows; text that does not is walked again to obtain the parser's message. Failures are added to
 * the caller's ConfigErrors and returned as an empty optional.
 */
#include "data/JsonDocument.hpp"

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/JsonParseMessage.hpp"

namespace Velto::Data {

namespace {

// The depth of brackets outside strings; stops counting once the limit is passed.
bool NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, the third bracket open at the same time returns true. The kind of
            // bracket is not matched, as mismatches are left to the parser.
            if (++depth > limit)
                return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// Collects the parser's message for the one place where the text stops being JSON.
struct ParseErrorCatcher {
    using Json = nlohmann::json;
    std::string Message;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) { return true; }
    bool key(std::string&) { return true; }
    bool end_object() { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    // Returning false ends the parse, while the other callbacks return true to keep it going. In
    // the prefix shown below, "] " is found at position 31, so 33 characters are removed and the
    // message starts at its first word.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        Message = Velto::Core::JsonParseMessage::Bounded(error.what());
        // The library's own "[json.exception.parse_error.101] " prefix means nothing to an author.
        if (size_t end = Message.find("] ");
            !Message.empty() && Message.front() == '[' && end != std::string::npos)
            Message.erase(0, end + 2);
        return false;
    }
};

// Finds members named twice in one object: the parser would keep the last and silently drop the other,
// so an author's edit could be overridden by a forgotten line.
class DuplicateKeyFinder {
public:
    using Json = nlohmann::json;
    explicit DuplicateKeyFinder(ConfigErrors& errors, bool secret) : _errors(errors), _secret(secret) {}

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) {
        // The path is taken before the push, while the parent is still innermost. For
        // {"a":[1,{"b":1,"b":2}]} the array becomes $.a, the number moves its index to 1, the
        // inner object becomes $.a[1], and the repeat is reported at $.a[1].b.
        std::string path = ChildPath();
        _open.push_back({std::move(path), true, {}, {}, 0});
        return true;
    }
    bool key(std::string& name) {
        Level& object = _open.back();
        // A name given three times is reported twice. After MaxReported errors the walk continues
        // silently.
        if (!object.Keys.insert(name).second && _found < MaxReported) {
            ++_found;
            std::string member = object.Path + "." + name;
            // With `_secret` set, the error points to the enclosing object and says "a member"
            // instead of giving the repeated name.
            _errors.Add(_secret ? object.Path : member,
                        (_secret ? std::string("a member") : "\"" + name + "\"") +
                            " appears more than once; only one may be given");
        }
        object.LastKey = name;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) {
        std::string path = ChildPath();
        _open.push_back({std::move(path), false, {}, {}, 0});
        return true;
    }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Level {
        std::string Path;
        bool IsObject;
        std::set<std::string> Keys;
        std::string LastKey;
        size_t NextIndex;
    };
    static constexpr int MaxReported = 20;

    // The path of the value about to start inside the innermost open container.
    std::string ChildPath() {
        if (_open.empty())
            return "$";
        Level& parent = _open.back();
        if (parent.IsObject)
            return parent.Path + "." + parent.LastKey;
        return parent.Path + "[" + std::to_string(parent.NextIndex++) + "]";
    }
    bool Value() {
        // Only array elements use up an index; inside an object the last key names the value.
        // Containers advance the index in ChildPath instead, so no element is counted twice.
        if (!_open.empty() && !_open.back().IsObject)
            ++_open.back().NextIndex;
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }

    ConfigErrors& _errors;
    bool _secret;
    std::vector<Level> _open;
    int _found = 0;
};

} // namespace

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, ConfigErrors& errors,
                                                JsonLimits limits, bool secret) {
    if (text.size() > limits.MaxTextSize) {
        errors.Add("$", "the text is " + std::to_string(text.size()) + " bytes, more than the " +
                            std::to_string(limits.MaxTextSize) + " a configuration may have");
        return std::nullopt;
    }
    if (NestsDeeperThan(text, limits.MaxDepth)) {
        errors.Add("$", "arrays and objects nest deeper than " + std::to_string(limits.MaxDepth) + " levels");
        return std::nullopt;
    }
    // No callback and no exceptions: malformed text gives a discarded value, which the next line
    // tests.
    nlohmann::json tree = nlohmann::json::parse(text, nullptr, false);
    if (!tree.is_discarded()) {
        // The caller's list may already hold errors, so only growth during the walk counts as a
        // repeat.
        const size_t before = errors.List().size();
        DuplicateKeyFinder finder(errors, secret);
        nlohmann::json::sax_parse(text, &finder);
        if (errors.List().size() != before)
            return std::nullopt;
        return tree;
    }
    ParseErrorCatcher catcher;
    nlohmann::json::sax_parse(text, &catcher);
    // The library's message goes on to quote the text it last read; for a secret document that
    // tail is cut off.
    if (size_t quote = catcher.Message.find("; last read"); secret && quote != std::string::npos)
        catcher.Message.erase(quote);
    errors.Add("$", catcher.Message.empty() ? std::string("the text is not JSON")
                                            : "not JSON: " + catcher.Message);
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::string& path, ConfigErrors& errors, JsonLimits limits) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        errors.Add("$", "the file cannot be opened");
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // The last chunk is usually short, which makes read() fail although bytes arrived, hence the
    // gcount() test. A file of 5000 bytes gives 4096, then 904, then 0, which ends the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        // Tested after each chunk, so an oversized file is given up at most one buffer past the
        // limit instead of being loaded whole.
        if (text.size() > limits.MaxTextSize) {
            errors.Add("$", "the file is larger than the " + std::to_string(limits.MaxTextSize) +
                                " bytes a configuration may have");
            return std::nullopt;
        }
    }
    // Reaching the end also stops the loop but does not set bad(), so this catches real read
    // errors. An empty file returns an empty string.
    if (file.bad()) {
        errors.Add("$", "the file cannot be read");
        return std::nullopt;
    }
    return text;
}

} // namespace Velto::Data
