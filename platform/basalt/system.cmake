# defines library basalt_system (links basalt_object)
