#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

#include "game/config/ConfigField.h"
#include "game/config/DecimalParser.h"

namespace QoFramework {

// A record type R names its table (R::kTable, also the row element name) and lists its
// columns in declaration order (R::Fields()).
template <class R>
concept ConfigRecord = std::is_default_constructible_v<R> && requires {
    { R::kTable } -> std::convertible_to<std::string_view>;
    R::Fields();
};

// Reads the XML table "Config/<table>" into records, one per row element named like the
// table. A row that lacks a column or holds an unreadable value is dropped with three log
// lines; the rest of the table still loads.
class ConfigLoadManager {
public:
    template <ConfigRecord R>
    static std::vector<R> Load() {
        return Rows<R>(ReadTable(R::kTable));
    }

    // The records of a table's text, read as Load reads the resource.
    template <ConfigRecord R>
    static std::vector<R> Parse(std::string text) {  // NOLINT(performance-unnecessary-value-param): moved on
        return Rows<R>(ParseTable(R::kTable, std::move(text)));
    }

private:
    struct Table {
        std::string text;
        pugi::xml_document document;
        int LineAt(std::ptrdiff_t offset) const;
    };

    static std::unique_ptr<Table> ReadTable(std::string_view name);
    static std::unique_ptr<Table> ParseTable(std::string_view name, std::string text);
    static void LogDroppedRow(std::string_view table, const std::string& failure);

    template <ConfigRecord R>
    static std::vector<R> Rows(std::unique_ptr<Table> table) {
        std::vector<R> records;
        if (!table) return records;
        for (const pugi::xml_node row : table->document.document_element().children(R::kTable)) {
            R record;
            std::string failure;
            if (ReadRow(row, record, failure)) {
                records.push_back(std::move(record));
            } else {
                LogDroppedRow(R::kTable, "line " + std::to_string(table->LineAt(row.offset_debug())) + ": " + failure);
            }
        }
        return records;
    }

    template <class R>
    static bool ReadRow(const pugi::xml_node& row, R& record, std::string& failure) {
        return std::apply([&](const auto&... field) { return (ReadField(row, field, record, failure) && ...); },
                          R::Fields());
    }

    template <class R, class T>
    static bool ReadField(const pugi::xml_node& row, const ConfigField<R, T>& field, R& record, std::string& failure) {
        const pugi::xml_attribute attribute = row.attribute(field.name);
        if (!attribute) {
            failure = std::string("attribute \"") + field.name + "\" is missing";
            return false;
        }
        const std::string_view text = attribute.value();
        if constexpr (std::is_same_v<T, std::string>) {
            record.*field.member = std::string(text);
        } else {
            const auto value = DecimalParser::Parse<T>(text);
            if (!value) {
                failure = std::string("attribute \"") + field.name + "\" = \"" + std::string(text) +
                          "\" is not a valid " + TypeName<T>();
                return false;
            }
            record.*field.member = *value;
        }
        return true;
    }

    template <class T>
    static const char* TypeName() {
        if constexpr (std::is_same_v<T, int32_t>) return "int";
        if constexpr (std::is_same_v<T, int64_t>) return "long";
        return "float";
    }
};

}  // namespace QoFramework
