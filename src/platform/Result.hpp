// What a fallible step gives back: its value, or the text of what went wrong (naming the file, the field
// and the value), so loaders and writers report failure the same way and a caller cannot drop it unseen.
// Status is the form for steps without a value; ErrorsOr the form for checks that report every problem.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace Detail {
// The value slot both result forms share; reading it when it is empty is a fault of the caller.
template <class T> class ResultValue {
public:
    const T& Value() const& {
        assert(_value.has_value() && "the value of a failed result");
        return *_value;
    }
    T& Value() & {
        assert(_value.has_value() && "the value of a failed result");
        return *_value;
    }
    T&& Value() && {
        assert(_value.has_value() && "the value of a failed result");
        return std::move(*_value);
    }

protected:
    explicit ResultValue(std::optional<T> value) : _value(std::move(value)) {}

    std::optional<T> _value;
};
} // namespace Detail

template <class T> class [[nodiscard]] Result : public Detail::ResultValue<T> {
public:
    static Result Success(T value) { return Result(std::move(value), {}, false); }
    static Result Failure(std::string error) { return Result(std::nullopt, std::move(error), false); }
    // A failure that keeps what was read before the problem, for readers that keep the good part of a
    // damaged file.
    static Result Failure(std::string error, T partial) {
        assert(!error.empty() && "a failure without its error");
        return Result(std::move(partial), std::move(error), false);
    }
    // The source is there but could not be opened or read (permissions, out of file handles): nothing is
    // known about its contents, so it is not damaged and must not be written over.
    static Result Unreadable(std::string error) { return Result(std::nullopt, std::move(error), true); }

    bool Ok() const { return _error.empty(); }
    bool IsUnreadable() const { return _unreadable; }
    // Always there on success; on failure only when the reader kept a partial value.
    bool HasValue() const { return this->_value.has_value(); }
    // Empty on success.
    const std::string& Error() const { return _error; }

private:
    Result(std::optional<T> value, std::string error, bool unreadable)
        : Detail::ResultValue<T>(std::move(value)), _error(std::move(error)), _unreadable(unreadable) {
        assert(((HasValue() && !_unreadable) || !_error.empty()) && "a failure without its error");
    }

    std::string _error;
    bool _unreadable = false;
};

template <> class [[nodiscard]] Result<void> {
public:
    static Result Success() { return Result({}); }
    static Result Failure(std::string error) {
        assert(!error.empty() && "a failure without its error");
        return Result(std::move(error));
    }

    bool Ok() const { return _error.empty(); }
    // Empty on success.
    const std::string& Error() const { return _error; }

private:
    explicit Result(std::string error) : _error(std::move(error)) {}

    std::string _error;
};

using Status = Result<void>;

// The value when nothing was wrong, otherwise every problem found (of type E, which says where and what).
template <class T, class E> class [[nodiscard]] ErrorsOr : public Detail::ResultValue<T> {
public:
    static ErrorsOr Success(T value) { return ErrorsOr(std::move(value), {}); }
    static ErrorsOr Failure(std::vector<E> errors) {
        assert(!errors.empty() && "a failure without its errors");
        return ErrorsOr(std::nullopt, std::move(errors));
    }

    bool Ok() const { return this->_value.has_value(); }
    // Empty on success.
    const std::vector<E>& Errors() const { return _errors; }

private:
    ErrorsOr(std::optional<T> value, std::vector<E> errors)
        : Detail::ResultValue<T>(std::move(value)), _errors(std::move(errors)) {}

    std::vector<E> _errors;
};

} // namespace Engine
