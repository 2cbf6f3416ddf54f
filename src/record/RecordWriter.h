#pragma once

class DataBase;
class JsonWriter;

// Writes a record tree as JSON in one loop (no recursion): objects in member order, arrays and
// constructor calls in element order, empty array slots skipped, members with no value as null.
// A container met again inside itself (a record that contains itself) is logged and written as
// null.
class RecordWriter {
public:
    RecordWriter() = delete;

    static void Write(const DataBase& record, JsonWriter& writer);
};
