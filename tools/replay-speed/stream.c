/* The helper of tools/replay-speed.sh, built by it with -O2.
 *
 *   stream generate FILE MEGABYTES   writes a CAI-302 session of about that size:
 *                                    every second GPRMC, GPRMB, GPGGA, GPGSA,
 *                                    PCAID and a !w reply, CR LF, valid checksums
 *   stream scan FILE                 the yardstick: reads the file in 64 KiB
 *                                    pieces and checks the checksum of every
 *                                    line; prints the lines and the good ones
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void put_line(FILE* out, const char* body) {
    unsigned sum = 0;
    for (const char* p = body + 1; *p; ++p) sum ^= (unsigned char)*p;
    fprintf(out, "%s*%02X\r\n", body, sum);
}

static int generate(const char* path, long megabytes) {
    FILE* out = fopen(path, "wb");
    if (!out) return 1;
    const long limit = megabytes * 1000000L;
    /* A glider wandering south-west of 51N 7W at 52 to 60 knots, climbing and
     * sinking, the instrument's wind turning slowly. */
    double lat = 5102.300, lon = 712.500;
    long second = 14L * 3600 + 30 * 60;
    int day = 1, month = 6, year = 26;
    char line[160];
    for (long n = 0; ftell(out) < limit; ++n) {
        const int hh = (int)(second / 3600 % 24), mm = (int)(second / 60 % 60), ss = (int)(second % 60);
        const double speed = 52.0 + (double)(n % 80) / 10.0;
        const double track = (double)((n * 7) % 3600) / 10.0;
        const int alt = 900 + (int)(n % 600) - (int)(n / 600 % 2) * 300;
        snprintf(line, sizeof line, "$GPRMC,%02d%02d%02d,A,%08.3f,N,%09.3f,W,%05.1f,%05.1f,%02d%02d%02d,,", hh, mm,
                 ss, lat, lon, speed, track, day, month, year);
        put_line(out, line);
        snprintf(line, sizeof line, "$GPRMB,A,0.10,R,001,%03d,5110.000,N,00700.000,W,010.0,010.0,052.0,V",
                 (int)(n / 900 % 50) + 1);
        put_line(out, line);
        snprintf(line, sizeof line, "$GPGGA,%02d%02d%02d,%08.3f,N,%09.3f,W,1,08,1.2,%d.%d,M,47.0,M,,", hh, mm, ss,
                 lat, lon, alt + 40, (int)(n % 10));
        put_line(out, line);
        put_line(out, "$GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,1.8,1.2,1.3");
        snprintf(line, sizeof line, "$PCAID,%c,%05d,000,128", n % 200 < 150 ? 'L' : 'N', alt);
        put_line(out, line);
        snprintf(line, sizeof line, "!w,%03d,%03d,000,%03d,%05d,000,%05d,%03d,190,205,025,045,100",
                 (int)(n / 30 % 360), 60 + (int)(n % 20), 480 + (int)(n % 9), alt + 1000, 4300 + (int)(n % 90),
                 150 + (int)(n % 100));
        put_line(out, line);
        lat -= 0.009 + (double)(n % 3) * 0.001;
        lon += 0.005;
        if (lat < 4000) lat = 5102.300;
        if (lon > 1900) lon = 712.500;
        if (++second % 86400 == 0 && ++day > 28) {
            day = 1;
            if (++month > 12) month = 1, ++year;
        }
    }
    return fclose(out) != 0;
}

static int hex(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/* The checksum of each line: XOR from after the start character to '*'. */
static int scan(const char* path) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) return 1;
    static char buffer[65536];
    char line[256];
    size_t length = 0;
    long lines = 0, good = 0;
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < got; ++i) {
            const char c = buffer[i];
            if (c != '\n') {
                if (length < sizeof line) line[length++] = c;
                continue;
            }
            ++lines;
            unsigned sum = 0;
            size_t k = 1;
            while (k < length && line[k] != '*') sum ^= (unsigned char)line[k++];
            if (k + 2 < length && hex(line[k + 1]) >= 0 && hex(line[k + 2]) >= 0 &&
                (unsigned)(hex(line[k + 1]) * 16 + hex(line[k + 2])) == sum)
                ++good;
            length = 0;
        }
    }
    close(fd);
    printf("%ld lines, %ld good\n", lines, good);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && strcmp(argv[1], "generate") == 0) return generate(argv[2], atol(argv[3]));
    if (argc == 3 && strcmp(argv[1], "scan") == 0) return scan(argv[2]);
    fprintf(stderr, "usage: stream generate FILE MEGABYTES | stream scan FILE\n");
    return 2;
}
