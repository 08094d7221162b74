// PNG files decoded straight into memory the caller gives, in the byte order it asks for.
#pragma once

#include <memory>
#include <string>

namespace engine {

class PngReader {
public:
    enum class Order { RGBA, BGRA };  // bytes of a pixel in memory

    PngReader();
    ~PngReader();
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    // Reads the header; false when the file is missing or not a PNG.
    bool Open(const std::string& _file);
    int Width() const;
    int Height() const;
    // Decodes the picture, straight alpha, 8 bits a channel, into rows _pitch bytes apart (at least
    // Width() * 4); once per Open.
    bool ReadInto(void* _pixels, int _pitch, Order _order);

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace engine
