#pragma once
// A small JSON writer for one-line objects. Floating-point values print in
// their shortest form that reads back to the same value; non-finite values
// print as null.
#include <string>
#include <string_view>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    void Number(float value);
    void Number(double value);
    void Integer(long long value);
    void Bool(bool value);
    void Null();
    void String(std::string_view text);  // escapes quotes, backslashes and control characters

    const std::string& Text() const { return out_; }
    void Clear();

private:
    void Separate();

    std::string out_;
    bool needComma_ = false;
};
