#pragma once
// Checks of our own on an IGC file, for what an outside parser accepts too
// readily: every line ends in CR LF, each B record has the length the recorder
// promises (47, beyond the 40 bytes the I record announces), times are valid
// and never go back, minutes stay below 60.
#include <string>
#include <vector>

inline std::vector<std::string> IgcFileProblems(const std::string& text, int* bRecords = nullptr) {
    std::vector<std::string> problems;
    int lastTime = -1, count = 0;
    size_t pos = 0;
    auto digits = [](const std::string& s, size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return -1;
            v = v * 10 + (s[i] - '0');
        }
        return v;
    };
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            problems.push_back("line without CR LF at the end: " + text.substr(pos));
            break;
        }
        std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        if (line.empty() || line[0] != 'B') continue;
        ++count;
        if (line.size() != 47) {
            problems.push_back("B record of " + std::to_string(line.size()) + " characters: " + line);
            continue;
        }
        int h = digits(line, 1, 2), m = digits(line, 3, 2), s = digits(line, 5, 2);
        if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) problems.push_back("bad time: " + line);
        int t = h * 3600 + m * 60 + s;
        if (t < lastTime) problems.push_back("time goes back: " + line);
        lastTime = t;
        int latMin = digits(line, 9, 2), lonMin = digits(line, 19, 2);
        if (latMin < 0 || latMin > 59 || lonMin < 0 || lonMin > 59) problems.push_back("bad minutes: " + line);
        if (digits(line, 1, 2) < 0 || digits(line, 7, 7) < 0 || digits(line, 15, 8) < 0)
            problems.push_back("not digits: " + line);
    }
    if (bRecords) *bRecords = count;
    return problems;
}
