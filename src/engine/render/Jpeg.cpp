/*
 * Encodes and decodes sequential Huffman-coded JPEG without an outside library. Encoding turns
 * RGBA into luma and half-size chroma, runs blocks of 8x8 samples through the transform, quantises
 * them and writes Huffman codes after the headers. Decoding walks the file's segments, storing
 * tables and the frame layout, lets each scan fill the component planes, and converts these to
 * RGBA at the end. A frame header must precede a scan, and a scan's tables must be stored before
 * its blocks are decoded. Both directions share the zigzag order and the transform.
 */
#include "engine/render/Jpeg.h"

#include "engine/core/Fault.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace fm::jpeg {

namespace {

// Position in the 8x8 block (row-major) of each coefficient in the order files store them.
constexpr std::array<int, 64> zigzag = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                        12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                        35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                        58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The standard's example quantisation tables (row-major), scaled by quality.
constexpr std::array<int, 64> lumaQuant = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                           14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                           18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                           49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> chromaQuant = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                             24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The standard's example Huffman tables: code counts per length 1..16, then the symbols.
struct TableSpec {
    // Entry i counts the codes of length i + 1. The first table below has no 1-bit code, one of 2
    // bits and five of 3 bits.
    std::array<std::uint8_t, 16> counts;
    // Ordered by rising code length; there must be as many as the counts add up to.
    std::vector<std::uint8_t> symbols;
};

// The values index the array in standardTable, so both must keep the same order.
enum class Standard { LumaDc, ChromaDc, LumaAc, ChromaAc };

// The tables are built on the first call and live until the program ends, so the returned
// references stay valid.
const TableSpec& standardTable(Standard which) {
    static const std::array<TableSpec, 4> tables{{
        {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
         {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
          0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
          0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
          0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
          0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
          0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
          0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
          0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
          0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}},
        {{0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
         {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
          0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
          0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
          0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
          0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
          0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
          0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
          0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
          0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}},
    }};
    return tables[static_cast<std::size_t>(which)];
}
const TableSpec& lumaDc() { return standardTable(Standard::LumaDc); }
const TableSpec& chromaDc() { return standardTable(Standard::ChromaDc); }
const TableSpec& lumaAc() { return standardTable(Standard::LumaAc); }
const TableSpec& chromaAc() { return standardTable(Standard::ChromaAc); }

// cosines[x][u] = C(u)/2 * cos((2x+1) u pi / 16): one pass of the 8-point transform and its inverse.
const std::array<std::array<float, 8>, 8>& cosines() {
    // Built on first use. The C(0) factor makes the matrix orthonormal, so its transpose is its
    // inverse; that is why dctPass changes direction just by swapping the two indexes.
    static const auto table = [] {
        std::array<std::array<float, 8>, 8> c{};
        for (int x = 0; x < 8; ++x)
            for (int u = 0; u < 8; ++u)
                c[x][u] = float((u == 0 ? std::sqrt(0.5) : 1.0) * 0.5 * std::cos((2 * x + 1) * u * M_PI / 16));
        return c;
    }();
    return table;
}

// One 8-point pass along every row (alongRows) or every column of a block: out[k] is the sum over j of
// in[j] * c[j][k] going forward and in[j] * c[k][j] going back. The 2-D transform is one pass each way.
void dctPass(const float* in, float* out, bool alongRows, bool forward) {
    const auto& c = cosines();
    for (int line = 0; line < 8; ++line)
        for (int k = 0; k < 8; ++k) {
            float s = 0;
            // Every output needs all eight inputs of its line, so a pass cannot write over its own
            // input. The callers go through a temporary block.
            for (int j = 0; j < 8; ++j)
                s += in[alongRows ? line * 8 + j : j * 8 + line] * (forward ? c[j][k] : c[k][j]);
            out[alongRows ? line * 8 + k : k * 8 + line] = s;
        }
}

// Transforms rows, then columns. A flat block of 10s gives 80 in the first coefficient (8 times
// the value) and, but for rounding, 0 in the rest.
void forwardDct(const float* in, float* out) {
    float rows[64];
    dctPass(in, rows, true, true);
    dctPass(rows, out, false, true);
}

// Undoes forwardDct, columns first and then rows. A lone first coefficient of 80 comes back as 64
// samples of 10.
void inverseDct(const float* in, float* out) {
    float cols[64];
    dctPass(in, cols, false, false);
    dctPass(cols, out, true, false);
}

// ---- Encoding ----

struct Code {
    // Right-aligned: the lowest `length` bits are the code, and the highest of these is written
    // first.
    std::uint16_t bits = 0;
    // 0 marks a symbol without a code; putting it would write no bits.
    std::uint8_t length = 0;
};
using CodeTable = std::array<Code, 256>;

// Assigns canonical codes: count upwards within a length, then append a zero bit for the next. For
// the luma DC table, symbol 0 gets 00, symbols 1 to 5 get 010 to 110, and symbol 6 gets 1110.
// readHuffman derives the same numbering from the counts in a file.
CodeTable codesOf(const TableSpec& spec) {
    CodeTable codes{};
    int code = 0;
    size_t k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < spec.counts[length - 1]; ++i)
            codes[spec.symbols[k++]] = {static_cast<std::uint16_t>(code++), static_cast<std::uint8_t>(length)};
        code <<= 1;
    }
    return codes;
}

// Packs codes into bytes, highest bit first. It appends to the caller's vector through a
// reference, so that vector must outlive the writer. Up to seven bits wait in byte_, which is why
// finish() must run before anything else is appended.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    // Writes the lowest `length` bits; put(5, 3) appends 1, 0, 1. A length of 0 writes nothing.
    void put(std::uint32_t bits, int length) {
        for (int i = length - 1; i >= 0; --i) {
            byte_ = static_cast<std::uint8_t>((byte_ << 1) | ((bits >> i) & 1));
            if (++count_ == 8) flushByte();
        }
    }
    // Does nothing on a byte boundary, because flushByte has set count_ back to 0. With three bits
    // pending it adds five ones.
    void finish() {
        while (count_ != 0) put(1, 1); // pad the last byte with ones
    }

private:
    void flushByte() {
        out_.push_back(byte_);
        if (byte_ == 0xff) out_.push_back(0); // a data 0xff is followed by 0 so it is not taken for a marker
        byte_ = 0;
        count_ = 0;
    }
    std::vector<std::uint8_t>& out_;
    std::uint8_t byte_ = 0;
    int count_ = 0;
};

// Number of bits needed for the absolute value: 0 gives 0, 1 gives 1, -5 gives 3 and 255 gives 8.
int magnitudeBits(int v) {
    int a = std::abs(v), n = 0;
    while (a) ++n, a >>= 1;
    return n;
}

// Writes a value in the `size` bits that magnitudeBits gave for it. Negative values are shifted so
// that their top bit is 0: in 3 bits, 5 is 101 and -5 becomes -5 + 8 - 1 = 2, or 010.
// Decoder::extend reverses this.
void putValue(BitWriter& w, int v, int size) {
    if (size == 0) return;
    w.put(static_cast<std::uint32_t>(v < 0 ? v + (1 << size) - 1 : v), size);
}

// Transforms, quantises and writes one block. The samples must already be centred on zero.
// previousDc is both read and updated, so each component needs its own variable, and blocks must
// be passed in the order they appear in the file.
void encodeBlock(BitWriter& w, const float* samples, const std::array<int, 64>& quant, int& previousDc,
                 const CodeTable& dc, const CodeTable& ac) {
    float coefficients[64];
    forwardDct(samples, coefficients);
    int q[64];
    // Both the coefficients and the quantiser are row-major, so both go through zigzag; q is in
    // file order from here on.
    for (int k = 0; k < 64; ++k) q[k] = static_cast<int>(std::lround(coefficients[zigzag[k]] / quant[zigzag[k]]));
    // The first coefficient is stored as a difference from the component's previous block. Its bit
    // count is Huffman-coded, and the value follows as plain bits.
    int diff = q[0] - previousDc;
    previousDc = q[0];
    int size = magnitudeBits(diff);
    w.put(dc[size].bits, dc[size].length);
    putValue(w, diff, size);
    int run = 0;
    for (int k = 1; k < 64; ++k) {
        if (q[k] == 0) {
            ++run;
            continue;
        }
        // A symbol has room for a run of at most 15, so 0xf0 stands for sixteen zeros. Twenty
        // zeros followed by a 3 give one 0xf0, then run 4 and size 2 as symbol 0x42, then the bits
        // 11. Waiting for a nonzero value keeps trailing zeros out of this.
        while (run > 15) {
            w.put(ac[0xf0].bits, ac[0xf0].length);
            run -= 16;
        }
        size = magnitudeBits(q[k]);
        int symbol = (run << 4) | size;
        w.put(ac[symbol].bits, ac[symbol].length);
        putValue(w, q[k], size);
        run = 0;
    }
    // Symbol 0 ends the block early. When the last coefficient is nonzero, run is 0 and no end
    // symbol is written, as the decoder stops at 64 by itself.
    if (run > 0) w.put(ac[0].bits, ac[0].length);
}

// JPEG stores 16-bit numbers high byte first.
void put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
}

// The length includes its own two bytes but not the two marker bytes, so callers pass 2 plus the
// payload size.
void putMarker(std::vector<std::uint8_t>& out, std::uint8_t marker, int length) {
    out.push_back(0xff);
    out.push_back(marker);
    put16(out, length);
}

// The high four bits of tableClassAndId hold the class (0 for DC, 1 for AC), the low four the
// table number.
void putHuffman(std::vector<std::uint8_t>& out, int tableClassAndId, const TableSpec& spec) {
    putMarker(out, 0xc4, 2 + 1 + 16 + static_cast<int>(spec.symbols.size()));
    out.push_back(static_cast<std::uint8_t>(tableClassAndId));
    out.insert(out.end(), spec.counts.begin(), spec.counts.end());
    out.insert(out.end(), spec.symbols.begin(), spec.symbols.end());
}

// Quality 50 gives scale 100 and leaves the table as it is; 25 gives 200, turning 16 into 32; 75
// gives 50, turning 16 into 8. At 100 the scale is 0 and the clamp makes every step 1. The upper
// limit of 255 lets entries fit in one byte. Quality must be at least 1 because of the division;
// encode clamps it beforehand.
std::array<int, 64> scaled(const std::array<int, 64>& base, int quality) {
    int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    std::array<int, 64> q{};
    for (int i = 0; i < 64; ++i) q[i] = std::clamp((base[i] * scale + 50) / 100, 1, 255);
    return q;
}

// ---- Decoding ----

struct HuffmanTable {
    // Set once readHuffman has filled the table; decodeBlock refuses a table without it.
    bool defined = false;
    // Largest code of each length, indexed by the length itself, or -1 where a length has no
    // codes.
    std::array<int, 18> maxCode{};
    // The first code of each length and where its symbol sits in `symbols`; together they turn a
    // code into an index.
    std::array<int, 17> minCode{}, firstIndex{};
    std::vector<std::uint8_t> symbols;
};

// One colour plane: its layout from the frame header, its table choice from the scan header, and
// the samples decoded so far. h and v are its sampling factors relative to the largest in the
// frame.
struct Component {
    int id = 0, h = 1, v = 1, quant = 0;
    int dcTable = 0, acTable = 0;
    int blocksWide = 0, blocksHigh = 0; // blocks stored, padded to whole MCUs
    // Quantised first coefficient of the block decoded before; back to 0 at each scan start and
    // restart marker.
    int previousDc = 0;
    // Already shifted by 128 but neither rounded nor clamped; picture() does both.
    std::vector<float> samples; // blocksWide * 8 by blocksHigh * 8
};

// Reads one file in a single run(). pos_ is the shared read position: header readers advance it,
// bit() moves it through the picture data, and run() expects it at a marker whenever it loops. The
// bytes are viewed rather than copied, so they must stay alive until run() returns.
class Decoder {
public:
    explicit Decoder(std::span<const std::uint8_t> bytes) : data_(bytes) {}

    Image run() {
        if (!looksLike(data_)) fail("not a JPEG file");
        pos_ = 2;
        bool frame = false, scanned = false;
        while (true) {
            int marker = nextMarker();
            if (marker == 0xd9) break; // end of image
            // These markers stand alone with no length field, so reading one would swallow the
            // following bytes.
            if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) continue;
            int length = read16();
            // The length covers its own two bytes, which read16 has already passed, hence the - 2.
            if (length < 2 || pos_ + length - 2 > data_.size()) fail("JPEG segment runs past the end of the file");
            size_t end = pos_ + length - 2;
            // Baseline and extended sequential frames have the same header layout; readFrame still
            // insists on 8-bit samples.
            if (marker == 0xc0 || marker == 0xc1) {
                readFrame(end);
                frame = true;
            } else if ((marker >= 0xc2 && marker <= 0xcf) && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
                fail("JPEG kind {:#x} (progressive, lossless or arithmetic-coded) is not read", marker);
            } else if (marker == 0xc4) {
                readHuffman(end);
            } else if (marker == 0xdb) {
                readQuant(end);
            } else if (marker == 0xdd) {
                restartInterval_ = read16();
            } else if (marker == 0xda) {
                // readScan needs the components and the MCU counts that readFrame sets up.
                if (!frame) fail("JPEG scan before its frame header");
                readScan(end);
                scanned = true;
                continue; // the scan leaves pos_ at the marker after its data
            }
            // Also how segments without a branch here, such as comments and application data, are
            // skipped.
            pos_ = end;
        }
        if (!scanned) fail("JPEG file has no picture data");
        return picture();
    }

private:
    // The header readers and bit() fetch their bytes through this check, so truncated input ends
    // in a failure instead of a read past the span.
    std::uint8_t byteAt(size_t i) const {
        if (i >= data_.size()) fail("JPEG file is cut short");
        return data_[i];
    }
    int read8() { return byteAt(pos_++); }
    int read16() {
        // The high byte gets its own statement because C++ does not fix which operand of | is
        // evaluated first.
        int hi = read8();
        return (hi << 8) | read8();
    }
    int nextMarker() {
        if (read8() != 0xff) fail("JPEG marker expected at byte {}", pos_ - 1);
        int m = read8();
        while (m == 0xff) m = read8(); // fill bytes
        return m;
    }

    // Reads size and component layout, then allocates the planes. The file gives height before
    // width.
    void readFrame(size_t end) {
        if (read8() != 8) fail("only 8-bit JPEG samples are read");
        height_ = read16();
        width_ = read16();
        int count = read8();
        if (width_ <= 0 || height_ <= 0 || width_ > 16384 || height_ > 16384)
            fail("JPEG size {}x{} is out of range", width_, height_);
        if (count != 1 && count != 3) fail("JPEG with {} components is not read", count);
        components_.resize(count);
        for (auto& c : components_) {
            c.id = read8();
            int sampling = read8();
            c.h = sampling >> 4;
            c.v = sampling & 15;
            c.quant = read8();
            if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.quant > 3) fail("JPEG component header is damaged");
            maxH_ = std::max(maxH_, c.h);
            maxV_ = std::max(maxV_, c.v);
        }
        // Rounds up to whole MCUs. A width of 100 with maxH_ 2 gives (100 + 15) / 16 = 7 MCUs, so
        // a component with h = 2 stores 14 blocks across and one with h = 1 stores 7.
        mcusWide_ = (width_ + 8 * maxH_ - 1) / (8 * maxH_);
        mcusHigh_ = (height_ + 8 * maxV_ - 1) / (8 * maxV_);
        // A second loop, because the MCU counts depend on the largest factors among all
        // components.
        for (auto& c : components_) {
            c.blocksWide = mcusWide_ * c.h;
            c.blocksHigh = mcusHigh_ * c.v;
            c.samples.assign(static_cast<size_t>(c.blocksWide) * c.blocksHigh * 64, 0.0f);
        }
        if (pos_ != end) fail("JPEG frame header has the wrong length");
    }

    // One segment may carry several tables, hence the loop. Entries arrive in zigzag order and are
    // stored row-major, which is how decodeBlock looks them up.
    void readQuant(size_t end) {
        while (pos_ < end) {
            int info = read8();
            int precision = info >> 4, id = info & 15;
            if (id > 3 || precision > 1) fail("JPEG quantisation table is damaged");
            for (int k = 0; k < 64; ++k) quant_[id][zigzag[k]] = precision ? read16() : read8();
        }
    }

    // May also hold several tables; a later definition with the same class and number replaces the
    // earlier one.
    void readHuffman(size_t end) {
        while (pos_ < end) {
            int info = read8();
            int tableClass = info >> 4, id = info & 15;
            if (tableClass > 1 || id > 3) fail("JPEG Huffman table is damaged");
            HuffmanTable& t = huffman_[tableClass][id];
            std::array<int, 17> counts{};
            int total = 0;
            for (int l = 1; l <= 16; ++l) total += counts[l] = read8();
            // Symbols are single bytes, so there cannot be more than 256 different ones.
            if (total > 256) fail("JPEG Huffman table has too many codes");
            t.symbols.resize(total);
            for (auto& s : t.symbols) s = static_cast<std::uint8_t>(read8());
            int code = 0, index = 0;
            for (int l = 1; l <= 16; ++l) {
                t.firstIndex[l] = index;
                t.minCode[l] = code;
                code += counts[l];
                index += counts[l];
                // With -1 any code compares as larger, so decodeSymbol goes on to the next length.
                t.maxCode[l] = counts[l] ? code - 1 : -1;
                // Three codes of length 1 would make code 3, above the limit of 2. Checked before
                // the shift, which prepares the first code of the next length.
                if (code > (1 << l)) fail("JPEG Huffman table has more codes than fit");
                code <<= 1;
            }
            t.maxCode[17] = 0x7fffffff;
            t.defined = true;
        }
    }

    // Entropy-coded data: bits most significant first, 0xff 0x00 standing for 0xff, and a marker ending it.
    int bit() {
        if (bitCount_ == 0) {
            if (markerHit_) {
                bitBuffer_ = 0; // past the data, zeros are read; a damaged file then fails on its codes
            } else {
                int b = byteAt(pos_);
                if (b == 0xff) {
                    int next = byteAt(pos_ + 1);
                    if (next == 0) {
                        // A stuffed pair counts as a single 0xff data byte, so both bytes are
                        // passed at once.
                        pos_ += 2;
                    } else {
                        // pos_ stays on the marker, so that restart() and the end of readScan can
                        // find it.
                        markerHit_ = true;
                        b = 0;
                    }
                } else {
                    ++pos_;
                }
                bitBuffer_ = b;
            }
            bitCount_ = 8;
        }
        --bitCount_;
        return (bitBuffer_ >> bitCount_) & 1;
    }
    // Reads n bits as an unsigned number, first bit highest; extend() then gives it its sign.
    int bits(int n) {
        int v = 0;
        for (int i = 0; i < n; ++i) v = (v << 1) | bit();
        return v;
    }
    // Adds a bit at a time until the code is within the range of its length. With the luma DC
    // table, the bits 0, 1, 1 exceed the limits at lengths 1 and 2 (-1 and 0); at length 3 the
    // code is 3, not above 6, and the index is 1 + 3 - 2 = 2, so symbol 2.
    int decodeSymbol(const HuffmanTable& t) {
        int code = bit(), l = 1;
        while (code > t.maxCode[l]) {
            code = (code << 1) | bit();
            if (++l > 16) fail("JPEG picture data is damaged");
        }
        return t.symbols[t.firstIndex[l] + code - t.minCode[l]];
    }
    // Inverse of putValue. With size 3, 2 is below 4 and becomes 2 - 8 + 1 = -5, while 5 stays 5.
    // The size must be at least 1, or the shift count would be negative.
    static int extend(int v, int size) { return v < (1 << (size - 1)) ? v - (1 << size) + 1 : v; }

    // Decodes block (bx, by) of a component and writes its samples into the plane. Blocks must
    // come in file order, as both the bit position and previousDc carry over from one to the next.
    void decodeBlock(Component& c, int bx, int by) {
        const HuffmanTable& dc = huffman_[0][c.dcTable];
        const HuffmanTable& ac = huffman_[1][c.acTable];
        if (!dc.defined || !ac.defined) fail("JPEG scan uses a Huffman table it never defined");
        float coefficients[64] = {};
        const auto& q = quant_[c.quant];
        int size = decodeSymbol(dc);
        if (size > 11) fail("JPEG picture data is damaged");
        // The running sum stays in quantised units; the multiplication by the table entry happens
        // below. Size 0 means no change and has no bits after it.
        c.previousDc += size ? extend(bits(size), size) : 0;
        coefficients[0] = static_cast<float>(c.previousDc * q[0]);
        for (int k = 1; k < 64;) {
            int symbol = decodeSymbol(ac);
            int run = symbol >> 4;
            size = symbol & 15;
            if (size == 0) {
                // Run 15 with size 0 skips sixteen zeros; the other size-0 symbols end the block,
                // and the remaining coefficients keep their initial 0.
                if (run != 15) break; // end of block
                k += 16;
                continue;
            }
            k += run;
            // Checked before k is used as an index, since a damaged run can lead past the block.
            if (k > 63) fail("JPEG picture data is damaged");
            coefficients[zigzag[k]] = static_cast<float>(extend(bits(size), size) * q[zigzag[k]]);
            ++k;
        }
        float out[64];
        inverseDct(coefficients, out);
        // Row by * 8 and column bx * 8 of a plane blocksWide * 8 samples wide. With blocksWide 4,
        // block (1, 2) starts at (2 * 8 * 4 + 1) * 8 = 520, which is 16 * 32 + 8.
        float* dst = &c.samples[(static_cast<size_t>(by) * 8 * c.blocksWide + bx) * 8];
        size_t stride = static_cast<size_t>(c.blocksWide) * 8;
        // Adding 128 undoes the centring on zero done before the forward transform.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) dst[y * stride + x] = out[y * 8 + x] + 128.0f;
    }

    // Drops leftover padding bits, moves past the next restart marker and clears the DC
    // predictions, so the following data decodes independently of what came before.
    void restart() {
        bitCount_ = 0;
        markerHit_ = false;
        while (pos_ + 1 < data_.size() && !(data_[pos_] == 0xff && data_[pos_ + 1] >= 0xd0 && data_[pos_ + 1] <= 0xd7))
            ++pos_;
        if (pos_ + 1 >= data_.size()) fail("JPEG restart marker missing");
        pos_ += 2;
        for (auto& c : components_) c.previousDc = 0;
    }

    // Decodes one scan. A file may put all components in a single scan or spread them over
    // several; each fills its own planes, and picture() runs after the last.
    void readScan(size_t end) {
        int count = read8();
        // After the count come two bytes per component and three more, which must end exactly at
        // the segment's end.
        if (count < 1 || count > 4 || pos_ + count * 2 + 3 != end) fail("JPEG scan header is damaged");
        std::vector<Component*> scan;
        for (int i = 0; i < count; ++i) {
            int id = read8(), tables = read8();
            auto it = std::find_if(components_.begin(), components_.end(), [&](auto& c) { return c.id == id; });
            if (it == components_.end()) fail("JPEG scan names an unknown component");
            it->dcTable = tables >> 4;
            it->acTable = tables & 15;
            if (it->dcTable > 3 || it->acTable > 3) fail("JPEG scan header is damaged");
            it->previousDc = 0;
            scan.push_back(&*it);
        }
        pos_ = end; // spectral selection and approximation do not matter for a sequential file
        bitCount_ = 0;
        markerHit_ = false;
        int done = 0;
        // restartInterval_ counts blocks in a single-component scan and MCUs otherwise. Nothing is
        // looked for after the last unit, as no restart marker has to follow it.
        auto afterUnit = [&](bool last) {
            ++done;
            if (restartInterval_ && done % restartInterval_ == 0 && !last) restart();
        };
        if (scan.size() == 1) {
            // A single component is stored block by block over its own (unpadded) extent.
            Component& c = *scan[0];
            // For a width of 100 with h = 2 and maxH_ = 2 this is (200 + 15) / 16 = 13 blocks,
            // although 14 are stored. Using the stored count would read blocks the file does not
            // contain.
            int wide = (width_ * c.h + 8 * maxH_ - 1) / (8 * maxH_);
            int high = (height_ * c.v + 8 * maxV_ - 1) / (8 * maxV_);
            for (int by = 0; by < high; ++by)
                for (int bx = 0; bx < wide; ++bx) {
                    decodeBlock(c, bx, by);
                    afterUnit(by == high - 1 && bx == wide - 1);
                }
        } else {
            for (int my = 0; my < mcusHigh_; ++my)
                for (int mx = 0; mx < mcusWide_; ++mx) {
                    // An MCU holds h * v blocks of each component in turn. With 2x2 luma and 1x1
                    // chroma that is four luma blocks, then one of each chroma.
                    for (Component* c : scan)
                        for (int v = 0; v < c->v; ++v)
                            for (int h = 0; h < c->h; ++h) decodeBlock(*c, mx * c->h + h, my * c->v + v);
                    afterUnit(my == mcusHigh_ - 1 && mx == mcusWide_ - 1);
                }
        }
        // Step to the marker that ends the scan.
        while (pos_ + 1 < data_.size() &&
               !(data_[pos_] == 0xff && data_[pos_ + 1] != 0 && !(data_[pos_ + 1] >= 0xd0 && data_[pos_ + 1] <= 0xd7)))
            ++pos_;
        // run() reads a marker next, so its two bytes must be there.
        if (pos_ + 1 >= data_.size()) fail("JPEG file is cut short");
    }

    // Subsampled chroma is blended between its neighbouring samples, centred on theirs, so that colour
    // edges come out soft rather than in steps of two pixels.
    float sample(const Component& c, int x, int y) const {
        size_t stride = static_cast<size_t>(c.blocksWide) * 8;
        // A full-resolution component has one sample per pixel and needs no blending.
        if (c.h == maxH_ && c.v == maxV_) return c.samples[static_cast<size_t>(y) * stride + x];
        // Extent without block padding; clamping to it keeps padding samples from bleeding into
        // the right and bottom edges.
        int wide = (width_ * c.h + maxH_ - 1) / maxH_, high = (height_ * c.v + maxV_ - 1) / maxV_;
        // Lines up pixel centres with sample centres. At half width, pixel 2 maps to 2.5 / 2 - 0.5
        // = 0.75: a quarter of sample 0 and three quarters of sample 1. Pixel 0 maps to -0.25 and
        // is clamped to 0.
        float fx = std::clamp((x + 0.5f) * c.h / maxH_ - 0.5f, 0.0f, float(wide - 1));
        float fy = std::clamp((y + 0.5f) * c.v / maxV_ - 0.5f, 0.0f, float(high - 1));
        int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        int x1 = std::min(x0 + 1, wide - 1), y1 = std::min(y0 + 1, high - 1);
        float tx = fx - x0, ty = fy - y0;
        auto at = [&](int i, int j) { return c.samples[static_cast<size_t>(j) * stride + i]; };
        return (at(x0, y0) * (1 - tx) + at(x1, y0) * tx) * (1 - ty) + (at(x0, y1) * (1 - tx) + at(x1, y1) * tx) * ty;
    }

    // Converts the planes to opaque RGBA, taking the components in frame order as luma, Cb and Cr.
    Image picture() const {
        Image image(width_, height_, {0, 0, 0, 255});
        // Quantisation can push results outside 0 to 255, where a plain cast to a byte would not
        // saturate.
        auto clamp8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * width_ + x) * 4];
                float luma = sample(components_[0], x, y);
                // A single component means greyscale, so there is no chroma to fetch.
                if (components_.size() == 1) {
                    p[0] = p[1] = p[2] = clamp8(luma);
                    continue;
                }
                float cb = sample(components_[1], x, y) - 128.0f, cr = sample(components_[2], x, y) - 128.0f;
                p[0] = clamp8(luma + 1.402f * cr);
                p[1] = clamp8(luma - 0.344136f * cb - 0.714136f * cr);
                p[2] = clamp8(luma + 1.772f * cb);
            }
        return image;
    }

    std::span<const std::uint8_t> data_;
    size_t pos_ = 0;
    int width_ = 0, height_ = 0, maxH_ = 1, maxV_ = 1, mcusWide_ = 0, mcusHigh_ = 0;
    // 0 means no restart markers are expected.
    int restartInterval_ = 0;
    std::vector<Component> components_;
    // Indexed by table number, entries row-major.
    std::array<std::array<int, 64>, 4> quant_{};
    // First index is the class, 0 for DC and 1 for AC; the second is the table number.
    std::array<std::array<HuffmanTable, 4>, 2> huffman_{};
    // The current data byte and how many of its bits are still unread.
    int bitBuffer_ = 0, bitCount_ = 0;
    // Set when the data runs into a marker; from then on bit() supplies zeros until a restart or a
    // new scan clears it.
    bool markerHit_ = false;
};

} // namespace

// Writes the headers, then the picture as one interleaved scan of 16x16-pixel MCUs. The sampling
// factors and table numbers in the headers must agree with the block order and tables used in the
// loop below.
std::vector<std::uint8_t> encode(const Image& image, int quality) {
    if (image.empty()) fail("cannot encode an empty image");
    quality = std::clamp(quality, 1, 100);
    const auto lumaQ = scaled(lumaQuant, quality), chromaQ = scaled(chromaQuant, quality);
    const int w = image.width, h = image.height;

    std::vector<std::uint8_t> out;
    // Just a guess to save reallocations; the vector still grows if needed.
    out.reserve(static_cast<size_t>(w) * h / 4 + 1024);
    out.insert(out.end(), {0xff, 0xd8});
    putMarker(out, 0xe0, 16); // JFIF header: version 1.1, square pixels
    out.insert(out.end(), {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
    for (int id = 0; id < 2; ++id) {
        putMarker(out, 0xdb, 2 + 65);
        out.push_back(static_cast<std::uint8_t>(id));
        // Written in zigzag order, as readQuant expects.
        for (int k = 0; k < 64; ++k) out.push_back(static_cast<std::uint8_t>((id ? chromaQ : lumaQ)[zigzag[k]]));
    }
    putMarker(out, 0xc0, 2 + 6 + 3 * 3);
    out.push_back(8);
    put16(out, h);
    put16(out, w);
    // Three components, each with its id, sampling factors and quantisation table: luma 2x2 with
    // table 0, both chroma planes 1x1 with table 1.
    out.insert(out.end(), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1});
    putHuffman(out, 0x00, lumaDc());
    putHuffman(out, 0x10, lumaAc());
    putHuffman(out, 0x01, chromaDc());
    putHuffman(out, 0x11, chromaAc());
    putMarker(out, 0xda, 2 + 1 + 3 * 2 + 3);
    // Luma uses Huffman tables 0 and chroma tables 1, for DC and AC alike. The closing 0, 63, 0
    // cover the full coefficient range, as a sequential scan requires.
    out.insert(out.end(), {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});

    static const CodeTable lumaDcCodes = codesOf(lumaDc()), lumaAcCodes = codesOf(lumaAc());
    static const CodeTable chromaDcCodes = codesOf(chromaDc()), chromaAcCodes = codesOf(chromaAc());
    BitWriter writer(out);
    // One DC prediction per component, carried through the whole scan because no restart interval
    // is written.
    int dcY = 0, dcCb = 0, dcCr = 0;
    // Coordinates past the right or bottom edge repeat the last column or row. A 20x20 image takes
    // four MCUs, and their outer parts are filled this way.
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = &image.pixels[(static_cast<size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)) * 4];
        return glm::vec3(p[0], p[1], p[2]);
    };
    float y16[256], cb16[256], cr16[256], block[64];
    for (int my = 0; my < h; my += 16)
        for (int mx = 0; mx < w; mx += 16) {
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 16; ++i) {
                    glm::vec3 c = pixel(mx + i, my + j);
                    // Luma is moved from 0..255 to be centred on zero. The chroma weights add up
                    // to zero, so those values are centred already.
                    y16[j * 16 + i] = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z - 128.0f;
                    cb16[j * 16 + i] = -0.168736f * c.x - 0.331264f * c.y + 0.5f * c.z;
                    cr16[j * 16 + i] = 0.5f * c.x - 0.418688f * c.y - 0.081312f * c.z;
                }
            // Luma blocks go left to right, then top to bottom, the order in which the decoder
            // walks h within v.
            for (int by = 0; by < 2; ++by)
                for (int bx = 0; bx < 2; ++bx) {
                    for (int j = 0; j < 8; ++j)
                        for (int i = 0; i < 8; ++i) block[j * 8 + i] = y16[(by * 8 + j) * 16 + bx * 8 + i];
                    encodeBlock(writer, block, lumaQ, dcY, lumaDcCodes, lumaAcCodes);
                }
            for (int plane = 0; plane < 2; ++plane) {
                const float* src = plane ? cr16 : cb16;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i) {
                        // Each chroma sample is the mean of a 2x2 group; s[16] and s[17] lie one
                        // row further down.
                        const float* s = &src[(j * 2) * 16 + i * 2];
                        block[j * 8 + i] = (s[0] + s[1] + s[16] + s[17]) * 0.25f;
                    }
                // Cb and Cr share code tables and quantiser but keep separate predictions.
                encodeBlock(writer, block, chromaQ, plane ? dcCr : dcCb, chromaDcCodes, chromaAcCodes);
            }
        }
    // Must come before the end marker, or the last pending bits would be lost.
    writer.finish();
    out.insert(out.end(), {0xff, 0xd9});
    return out;
}

// The third byte is the 0xff that begins the marker after the start-of-image pair; shorter input
// gives false.
bool looksLike(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

Image decode(std::span<const std::uint8_t> bytes) { return Decoder(bytes).run(); }

// Finds the picture size by hopping over segments, without decoding. Unlike Decoder it returns
// nullopt for damaged or truncated data instead of failing.
std::optional<glm::ivec2> sizeOf(std::span<const std::uint8_t> bytes) {
    if (!looksLike(bytes)) return std::nullopt;
    std::size_t at = 2;
    // Four bytes are needed for a marker and its length.
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xff) return std::nullopt;
        const int marker = bytes[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        // Reaching the picture data or the end of the image means no frame header came before it.
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;
        const std::size_t length = static_cast<std::size_t>(bytes[at + 2] << 8 | bytes[at + 3]);
        if (length < 2) return std::nullopt;
        // Accepts progressive and other frame kinds too, so a size can be returned for a file that
        // decode refuses.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // From the marker: two bytes of marker, two of length, one of precision, then height
            // at 5 and width at 7. The result puts width first.
            return glm::ivec2(bytes[at + 7] << 8 | bytes[at + 8], bytes[at + 5] << 8 | bytes[at + 6]);
        }
        // A length reaching past the data just ends the loop, giving nullopt.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace fm::jpeg
