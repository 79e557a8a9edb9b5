#ifndef TUTORIAL_LAMPPRODUCER_H
#define TUTORIAL_LAMPPRODUCER_H

// Registers the class factory's producer of "CLamp", so that a description
// can make lamps by name; false when the name is taken already.
bool registerLampProducer();

#endif
