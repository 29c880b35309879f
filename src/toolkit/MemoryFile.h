// An image file held in memory: an owned copy of its bytes and its format tag.
#pragma once

#include "engine/base/RefCounted.h"

#include <string>
#include <vector>

/// The image-format tag of a `MemoryFile` (the numbers are the system's own).
enum class ImageFileType : int {
    Jpeg = 0,
    Png = 1,
    Undetermined = 5,
};

/// A downloaded or read file's bytes, copied and owned. Every file gets a
/// name when its data is set: a random decimal number of at most nine digits,
/// used as a unique key (for a texture, say).
class MemoryFile : public engine::RefCounted {
public:
    /// A new autoreleased file holding a copy of `length` bytes at `bytes`;
    /// null when `bytes` is null or `length` is 0.
    static MemoryFile* fileWithData(const unsigned char* bytes, unsigned int length,
                                    ImageFileType type = ImageFileType::Undetermined);
    /// A new autoreleased file holding the bytes of the file `path` resolves to
    /// through the resource locator, as they are; null when it cannot be read
    /// or is empty.
    static MemoryFile* fileWithFile(const std::string& path,
                                    ImageFileType type = ImageFileType::Undetermined);

    bool initWithData(const unsigned char* bytes, unsigned int length, ImageFileType type);
    bool initWithFile(const std::string& path, ImageFileType type);

    /// The format the first bytes announce: PNG for the 8-byte PNG signature,
    /// JPEG for FF D8, undetermined otherwise (a null or short buffer too).
    static ImageFileType detectImageType(const unsigned char* bytes, unsigned int length);

    /// The bytes; null before data is set.
    const unsigned char* getData() const { return bytes_.empty() ? nullptr : bytes_.data(); }
    unsigned int getFileLength() const { return static_cast<unsigned int>(bytes_.size()); }
    ImageFileType getFileType() const { return type_; }
    void setFileType(ImageFileType type) { type_ = type; }
    /// The random key set with the data ("" before).
    const std::string& getFileName() const { return fileName_; }

private:
    std::vector<unsigned char> bytes_;
    ImageFileType type_ = ImageFileType::Undetermined;
    std::string fileName_;
};
