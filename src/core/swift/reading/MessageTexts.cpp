/*
 * Holds the single MessageTexts instance, built on the first call to Texts.
 */
#include "MessageTexts.h"

namespace swift {

const MessageTexts& Texts()
{
    static const MessageTexts texts;
    return texts;
}

} // namespace swift
