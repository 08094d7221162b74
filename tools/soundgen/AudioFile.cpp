// Reading and writing the sound files: 16-bit WAV by hand, Ogg Vorbis through libvorbis.
#include "AudioFile.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace soundgen {

namespace {

// Converts between interleaved float samples and WAV or Ogg Vorbis files. Both writers assemble
// the whole file in a string and hand it to WriteFile, which throws on failure, whereas the
// readers return an empty optional. WAV fields go through the little-endian Put and Get helpers,
// so the result doesn't depend on the machine's byte order. ReadAudio picks the reader by file
// extension.
void Put16(std::string& _out, uint16_t _v) {
    _out.push_back(static_cast<char>(_v & 0xFF));
    _out.push_back(static_cast<char>(_v >> 8));
}

void Put32(std::string& _out, uint32_t _v) {
    for (int i = 0; i < 4; ++i) _out.push_back(static_cast<char>((_v >> (8 * i)) & 0xFF));
}

// Starts at the highest byte and shifts down to the lowest, so bytes 78 56 34 12 give 0x12345678.
// The cast to uint8_t stops a byte of 0x80 or more from being sign-extended over the others. The
// caller must make sure four bytes exist at _at.
uint32_t Get32(const std::string& _in, size_t _at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(_in[_at + static_cast<size_t>(i)]);
    return v;
}

uint16_t Get16(const std::string& _in, size_t _at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(_in[_at]) | (static_cast<uint8_t>(_in[_at + 1]) << 8));
}

void WriteFile(const std::filesystem::path& _file, const std::string& _bytes) {
    std::ofstream out(_file, std::ios::binary | std::ios::trunc);
    out.write(_bytes.data(), static_cast<std::streamsize>(_bytes.size()));
    // A failed open leaves the stream in a failed state, so this one check covers opening as well
    // as writing.
    if (!out) throw std::runtime_error("cannot write " + _file.string());
}

std::optional<Pcm> ReadWav(const std::filesystem::path& _file) {
    std::ifstream in(_file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened gives an empty string and is turned away by the size test.
    // The RIFF size at offset 4 is not consulted.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return {};
    Pcm pcm;
    int bits = 0;
    // Walks the chunks, each an id, a 32-bit size and a body. Unknown chunks are skipped, and so
    // is a data chunk that comes before the format is known, since bits is still 0.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const size_t size = Get32(bytes, at + 4), body = at + 8;
        if (body + size > bytes.size()) return {};
        // The last field read ends at body + 16, hence the minimum size.
        if (id == "fmt " && size >= 16) {
            if (Get16(bytes, body) != 1) return {};  // PCM only
            pcm.channels = Get16(bytes, body + 2);
            pcm.rate = static_cast<int>(Get32(bytes, body + 4));
            bits = Get16(bytes, body + 14);
        } else if (id == "data" && bits == 16 && pcm.channels > 0) {
            // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. An odd last
            // byte is ignored.
            for (size_t i = 0; i + 1 < size; i += 2) {
                pcm.samples.push_back(
                    static_cast<float>(static_cast<int16_t>(Get16(bytes, body + i)) / 32768.0));
            }
            return pcm;
        }
        // Chunks are padded to an even length and the size field leaves the pad out: a body of 5
        // bytes advances by 6.
        at = body + size + (size & 1);
    }
    return {};
}

std::optional<Pcm> ReadOgg(const std::filesystem::path& _file) {
    OggVorbis_File vf;
    if (ov_fopen(_file.c_str(), &vf) != 0) return {};
    const vorbis_info* info = ov_info(&vf, -1);
    Pcm pcm;
    pcm.channels = info->channels;
    pcm.rate = static_cast<int>(info->rate);
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        // Returns at most 4096 frames, with one array per channel owned by libvorbis. Zero means
        // the end and a negative value an error, which discards everything decoded so far.
        const long frames = ov_read_float(&vf, &channels, 4096, &section);
        if (frames < 0) {
            ov_clear(&vf);
            return {};
        }
        if (frames == 0) break;
        // Turns separate channel arrays into interleaved order: L0 R0 L1 R1 for stereo.
        for (long f = 0; f < frames; ++f) {
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(channels[c][f]);
        }
    }
    ov_clear(&vf);
    return pcm;
}

}  // namespace

void WriteWav(const std::filesystem::path& _file, const Pcm& _pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(_pcm.samples.size() * 2);
    std::string out = "RIFF";
    // The RIFF size excludes its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(_pcm.channels));
    Put32(out, static_cast<uint32_t>(_pcm.rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    Put32(out, static_cast<uint32_t>(_pcm.rate * _pcm.channels * 2));
    Put16(out, static_cast<uint16_t>(_pcm.channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : _pcm.samples) {
        // Out-of-range samples are clipped, not wrapped: 1.5 scales to about 49151 and is stored
        // as 32767.
        const double v = std::clamp(std::lround(static_cast<double>(s) * 32767.0), -32768l, 32767l);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    WriteFile(_file, out);
}

void WriteOgg(const std::filesystem::path& _file, const Pcm& _pcm, float _quality, bool _loop) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, _pcm.channels, _pcm.rate, _quality) != 0) {
        throw std::runtime_error("vorbis encoder refused the settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "cardhaven soundgen");
    if (_loop) {
        vorbis_comment_add_tag(&vc, "LOOPSTART", "0");
        // Counted in frames, so a stereo loop of 2000 samples is tagged 1000.
        vorbis_comment_add_tag(&vc, "LOOPLENGTH", std::to_string(_pcm.Frames()).c_str());
    }
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x43484156);  // a fixed serial keeps the file the same from build to build

    std::string bytes;
    ogg_page page;
    // Without _flush a page is taken only once libogg considers it full enough; with it, whatever
    // is pending goes out. The page points into the stream's own memory, so it is copied straight
    // away.
    auto takePages = [&](bool _flush) {
        while (_flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
            bytes.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
            bytes.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Vorbis requires audio to begin on a fresh page, so the headers are flushed before any sound
    // is submitted.
    takePages(true);

    const size_t frames = _pcm.Frames(), block = 1024;
    for (size_t at = 0;; at += block) {
        // For 2500 frames the counts run 1024, 1024, 452, 0. The last pass must still reach
        // vorbis_analysis_wrote before the loop ends.
        const size_t count = at < frames ? std::min(block, frames - at) : 0;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(count));
            for (size_t f = 0; f < count; ++f) {
                for (int c = 0; c < _pcm.channels; ++c) {
                    buffer[c][f] =
                        _pcm.samples[(at + f) * static_cast<size_t>(_pcm.channels) + static_cast<size_t>(c)];
                }
            }
        }
        vorbis_analysis_wrote(&vd, static_cast<int>(count));  // 0 marks the end of the stream
        // One write may complete no block or several, so both this loop and the packet loop drain
        // all that is ready.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                takePages(false);
            }
        }
        if (count == 0) break;
    }
    takePages(true);

    // Torn down in reverse order of setup, because the block refers to the analysis state and that
    // state refers to vi.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    WriteFile(_file, bytes);
}

std::optional<Pcm> ReadAudio(const std::filesystem::path& _file) {
    // The comparison is case-sensitive, so ".WAV" returns nothing.
    if (_file.extension() == ".wav") return ReadWav(_file);
    if (_file.extension() == ".ogg") return ReadOgg(_file);
    return {};
}

}  // namespace soundgen
