#pragma once
#include "engine/storage/JsonError.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// JSON for plain records. Declare the members once, at namespace scope beside the record:
//     struct Progress { int MoneyCount = 0; std::vector<int> UnlockedWeapons = {0}; };
//     ENGINE_JSON_RECORD(Progress, MoneyCount, UnlockedWeapons)
// Writing keeps the declared order. Reading matches members by name, ignores unknown ones and leaves
// missing ones at the record's defaults (so the record must be default-constructible). Members may be
// bool, integers, float, double, std::string, enums (stored as their numbers), other records and
// std::vector of any of these. ReadRecordMemberByMember (below) reads such a record keeping every good
// member when others are bad.
#define ENGINE_JSON_RECORD(Type, ...)                                                                      \
    template <class EngineJson,                                                                            \
              std::enable_if_t<::nlohmann::detail::is_basic_json<EngineJson>::value, int> = 0>             \
    void to_json(EngineJson& engineJson, const Type& engineRecord) {                                       \
        engineJson = EngineJson::object();                                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_WRITE_MEMBER, __VA_ARGS__))                   \
    }                                                                                                      \
    template <class EngineJson,                                                                            \
              std::enable_if_t<::nlohmann::detail::is_basic_json<EngineJson>::value, int> = 0>             \
    void from_json(const EngineJson& engineJson, Type& engineRecord) {                                     \
        static_assert(std::is_default_constructible_v<Type>, #Type " must be default-constructible");     \
        ::engine::json_detail::RequireObject(engineJson, #Type);                                           \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_MEMBER, __VA_ARGS__))                    \
    }                                                                                                      \
    template <class EngineJson,                                                                            \
              std::enable_if_t<::nlohmann::detail::is_basic_json<EngineJson>::value, int> = 0>             \
    void EngineJsonReadEachMember(const EngineJson& engineJson, Type& engineRecord,                        \
                                  ::engine::MemberByMemberRead& engineRead) {                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(ENGINE_JSON_READ_EACH_MEMBER, __VA_ARGS__))               \
    }

#define ENGINE_JSON_WRITE_MEMBER(member) \
    engineJson[#member] = ::engine::json_detail::ToJsonValue<EngineJson>(engineRecord.member);
#define ENGINE_JSON_READ_MEMBER(member) ::engine::json_detail::ReadMember(engineJson, #member, engineRecord.member);
#define ENGINE_JSON_READ_EACH_MEMBER(member) \
    ::engine::json_detail::ReadMemberOnItsOwn(engineJson, #member, engineRecord.member, engineRead);

namespace engine {

// What reading a record member by member found: how many of its members the text had, and each bad one
// (its Path names it), which kept the record's default.
struct MemberByMemberRead {
    std::size_t            MembersFound = 0;
    std::vector<JsonError> BadMembers;
};

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};

// The shortest decimal that reads back as the same float, so 1.1f is written "1.1", not "1.100000023841858".
double                 ShortestFloat(float value);
[[noreturn]] void      ThrowTypeMismatch(std::string_view expected, std::string_view actual);
[[noreturn]] void      ThrowOutOfRange(std::string_view type);
[[noreturn]] void      ThrowLibraryError(const std::exception& error);
nlohmann::ordered_json Parse(std::string_view text);

template <class Json>
void RequireObject(const Json& json, const char* typeName) {
    if (!json.is_object()) ThrowTypeMismatch(std::string("an object (") + typeName + ")", json.type_name());
}

template <class Json, class T>
Json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return Json(ShortestFloat(value));
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(ToJsonValue<Json, typename T::value_type>(element));
        return array;
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else {
        return Json(value);
    }
}

template <class T, class Json>
void ReadInteger(const Json& json, T& out) {
    if (json.is_number_unsigned()) {
        auto number = json.template get<std::uint64_t>();
        if (!std::in_range<T>(number)) ThrowOutOfRange("this integer type");
        out = static_cast<T>(number);
    } else if (json.is_number_integer()) {
        auto number = json.template get<std::int64_t>();
        if (!std::in_range<T>(number)) ThrowOutOfRange("this integer type");
        out = static_cast<T>(number);
    } else {
        // A fraction is not silently cut to an integer.
        ThrowTypeMismatch("an integer", json.is_number() ? "a fractional number" : json.type_name());
    }
}

template <class Json, class T>
void ReadValue(const Json& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) ThrowTypeMismatch("a boolean", json.type_name());
        out = json.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        ReadInteger(json, number);
        out = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(json, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) ThrowTypeMismatch("a number", json.type_name());
        auto number = json.template get<double>();
        // Beyond this a float rounds to infinity.
        if constexpr (std::is_same_v<T, float>)
            if (std::abs(number) >= std::ldexp(1.0, 128) - std::ldexp(1.0, 103)) ThrowOutOfRange("float");
        out = static_cast<T>(number);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) ThrowTypeMismatch("a string", json.type_name());
        out = json.template get_ref<const std::string&>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) ThrowTypeMismatch("an array", json.type_name());
        T elements;
        elements.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            try {
                ReadValue(json[i], element);
            } catch (const JsonError& error) {
                throw error.Within("[" + std::to_string(i) + "]");
            }
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else {
        try {
            json.get_to(out);
        } catch (const JsonError&) {
            throw;
        } catch (const nlohmann::json::exception& error) {
            ThrowLibraryError(error);
        }
    }
}

template <class Json, class T>
void ReadMember(const Json& object, const char* name, T& out) {
    auto member = object.find(name);
    if (member == object.end()) return;
    try {
        ReadValue(*member, out);
    } catch (const JsonError& error) {
        throw error.Within(name);
    }
}

template <class Json, class T>
void ReadMemberOnItsOwn(const Json& object, const char* name, T& out, MemberByMemberRead& read) {
    auto member = object.find(name);
    if (member == object.end()) return;
    ++read.MembersFound;
    T value = out;
    try {
        ReadValue(*member, value);
    } catch (const JsonError& error) {
        read.BadMembers.push_back(error.Within(name));
        return;
    }
    out = std::move(value);
}

} // namespace json_detail

// Compact text (no spaces or line breaks), record members in declaration order. Strings that are not valid
// UTF-8 have their bad bytes replaced by U+FFFD rather than failing the whole write.
template <class T>
std::string ToJsonText(const T& value) {
    return json_detail::ToJsonValue<nlohmann::ordered_json>(value).dump(
        -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Throws JsonError on text that is not JSON or a member of the wrong type.
template <class T>
T FromJsonText(std::string_view text) {
    nlohmann::ordered_json json = json_detail::Parse(text);
    T                      value{};
    json_detail::ReadValue(json, value);
    return value;
}

// A record whose members are read one at a time: a member of the wrong type keeps the record's default and
// is listed in `read`, the others are kept. Throws JsonError only for text that is not a JSON object.
template <class T>
T ReadRecordMemberByMember(std::string_view text, MemberByMemberRead& read) {
    nlohmann::ordered_json json = json_detail::Parse(text);
    json_detail::RequireObject(json, "a record");
    T record{};
    EngineJsonReadEachMember(json, record, read);
    return record;
}

template <class T>
std::optional<T> TryFromJsonText(std::string_view text, std::string* error = nullptr) {
    try {
        return FromJsonText<T>(text);
    } catch (const JsonError& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

} // namespace engine
