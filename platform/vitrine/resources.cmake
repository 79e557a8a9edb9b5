# CResManage, CHMIImage and the special values.
