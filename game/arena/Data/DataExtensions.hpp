#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/Json.hpp"

namespace Data {

// Compact JSON text of a plain record, members in declaration order.
template <class T>
std::string ToJson(const T& obj) {
    return engine::ToJsonText(obj);
}

// A new record read from JSON text; null for an empty text. Throws engine::JsonError on text that is
// not such a record.
template <class T>
std::shared_ptr<T> ToDeserialized(std::string_view json) {
    if (json.empty()) return nullptr;
    return std::make_shared<T>(engine::FromJsonText<T>(json));
}

} // namespace Data
