// PNG decoding through libpng's whole-picture reader.
#include "engine/Png.h"

#include <png.h>

#include <cstring>

namespace engine {

struct PngReader::State {
    png_image image;
    bool open = false;

    State() { Reset(); }
    ~State() { Close(); }
    void Reset() {
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
    }
    void Close() {
        if (open) png_image_free(&image);
        open = false;
        Reset();
    }
};

PngReader::PngReader() : mState(std::make_unique<State>()) {}
PngReader::~PngReader() = default;

bool PngReader::Open(const std::string& _file) {
    mState->Close();
    mState->open = png_image_begin_read_from_file(&mState->image, _file.c_str()) != 0;
    if (!mState->open) mState->Close();
    return mState->open;
}

int PngReader::Width() const {
    return mState->open ? static_cast<int>(mState->image.width) : 0;
}
int PngReader::Height() const {
    return mState->open ? static_cast<int>(mState->image.height) : 0;
}

bool PngReader::ReadInto(void* _pixels, int _pitch, Order _order) {
    if (!mState->open || _pitch < Width() * 4) return false;
    mState->image.format = _order == Order::RGBA ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
    // The row stride counts components, which are bytes at 8 bits a channel.
    const bool ok = png_image_finish_read(&mState->image, nullptr, _pixels, _pitch, nullptr) != 0;
    // finish_read frees what it allocated, on success and on failure.
    mState->open = false;
    mState->Reset();
    return ok;
}

}  // namespace engine
