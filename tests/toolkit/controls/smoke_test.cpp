/*
 * Creating and freeing an ownerless form must succeed without error.
 */
#include <gtest/gtest.h>
#include "toolkit/controls/form.h"
using namespace kv;
TEST(Smoke, Builds) { TForm* f = TForm::Create(nullptr); f->Free(); }
