#pragma once
// The application object: the framework's application with the program's menu bar. It adds
// nothing of its own; every menu command is handled by the main window.

#include "framework/application.h"

class App : public fw::Application {};
