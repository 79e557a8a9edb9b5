# defines library basalt_object
