#include "settings/ConfigReaders.h"

#include <algorithm>

namespace settings {
namespace {

constexpr size_t kMaxLineBytes = 99;

void AddPath(RememberedPaths& files, size_t announced, std::string_view line) {
    if (files.size() >= announced || files.size() >= kMaxRememberedFiles) return;
    std::string path = ReadText(line, kPathLength);
    if (!path.empty()) files.push_back(std::move(path));
}

}  // namespace

void ForEachConfigLine(std::string_view bytes, bool (*onLine)(void*, std::string_view), void* context) {
    size_t pos = 0;
    bool continuation = false;
    while (pos < bytes.size()) {
        size_t lf = bytes.find('\n', pos);
        size_t end = lf == std::string_view::npos ? bytes.size() : lf + 1;
        bool endsLine = lf != std::string_view::npos;
        if (end - pos > kMaxLineBytes) {
            end = pos + kMaxLineBytes;
            endsLine = false;
        } else if (!endsLine) {
            return;  // a last line without LF is never delivered
        }
        if (!continuation && !onLine(context, bytes.substr(pos, end - pos))) return;
        continuation = !endsLine;
        pos = end;
    }
}

FieldReader::FieldReader(Settings& settings, RememberedPaths& files)
    : settings_(settings), files_(files), units_(CurrentUnitNames(settings)) {}

bool FieldReader::OnLine(std::string_view text) {
    ++line_;
    if (line_ == 1) {
        layoutNumber_ = ReadNumber(text);
        if (layoutNumber_ <= 3) {
            // The oldest files start straight with the orientation.
            layout_ = ConfigLayout::Oldest;
            StoreField(settings_, units_, 2, text);
        } else if (layoutNumber_ == 4) {
            layout_ = ConfigLayout::Fields55;
        } else if (layoutNumber_ == 56) {
            layout_ = ConfigLayout::Fields56;
        } else {
            layout_ = ConfigLayout::FieldsN;
        }
        return true;
    }
    switch (layout_) {
        case ConfigLayout::Oldest:
            if (line_ <= 14) StoreField(settings_, units_, line_ + 1, text);
            else if (line_ == 15) StartFiles(text);
            else AddFile(text);
            break;
        case ConfigLayout::Fields55:
            if (line_ <= 55) StoreField(settings_, units_, line_, text);
            break;
        case ConfigLayout::Fields56:
            if (line_ <= 54) StoreField(settings_, units_, line_, text);
            else if (line_ == 55) StartFiles(text);
            else AddFile(text);
            break;
        case ConfigLayout::FieldsN:
            // Lines beyond the announced count are read as its last field again.
            StoreField(settings_, units_, std::min(line_, layoutNumber_), text);
            break;
    }
    return true;
}

void FieldReader::StartFiles(std::string_view line) {
    files_.clear();
    filesAnnounced_ = static_cast<size_t>(ReadNumber(line));
}

void FieldReader::AddFile(std::string_view line) { AddPath(files_, filesAnnounced_, line); }

void FieldReader::Finish() { ApplyUnitNames(settings_, units_); }

bool FilesFileReader::OnLine(std::string_view line) {
    if (++line_ == 1) {
        files_.clear();
        announced_ = static_cast<size_t>(ReadNumber(line));
    } else {
        AddPath(files_, announced_, line);
    }
    return true;
}

std::string FilesFileText(const RememberedPaths& files) {
    size_t count = std::min(files.size(), kMaxRememberedFiles);
    std::string text = ValueLine(static_cast<long long>(count));
    for (size_t i = 0; i < count; ++i) text += ValueLine(files[i].substr(0, kPathLength));
    return text;
}

}  // namespace settings

