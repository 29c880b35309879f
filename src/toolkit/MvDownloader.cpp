// The one-shot photo download and its answer.
#include "toolkit/MvDownloader.h"

#include "bridge/NativeInterface.h"

MvDownloader* MvDownloader::create()
{
    return engine::makeAutoreleased<MvDownloader>();
}

void MvDownloader::goGetImage(const std::string& key, const std::string& url)
{
    if (url.empty() || state_ != State::Idle) return;
    state_ = State::Starting;
    key_ = key;
    NativeInterface::readFileFromHttpURL(url.c_str(), this, this);
    // A host may answer inside the call; the answer's state stands.
    if (state_ == State::Starting) state_ = State::Requested;
}

void MvDownloader::notifyFileReadDone(unsigned char* data, unsigned int length, void* context)
{
    photo_.reset();
    if (MemoryFile* photo = MemoryFile::fileWithData(data, length)) {
        photo->setFileType(MemoryFile::detectImageType(data, length));
        photo_ = photo;
    }
    state_ = State::Answered;
    if (notifier_) notifier_->notifyFileReadDone(data, length, context);
}
