/*
 * Raises OnChange with the object itself as sender whenever a setter changes a value.
 */
#include "toolkit/graphics/graphicsobject.h"

#include "toolkit/core/classbuilder.h"

namespace kv {

KV_IMPLEMENT_CLASS(TGraphicsObject)
void TGraphicsObject::RegisterMembers(TClassBuilder<TGraphicsObject>&) {}

void TGraphicsObject::Changed() { OnChange(this); }

}  // namespace kv
