#include "data/ProfileParam.h"

void ProfileParam::notifyFileReadDone(unsigned char* data, unsigned int length, void* /*context*/)
{
    ++photoDeliveryCount_;
    lastPhotoWasNull_ = data == nullptr;
    if (data) {
        lastPhotoBytes_.assign(data, data + length);
    } else {
        lastPhotoBytes_.clear();
    }
}
