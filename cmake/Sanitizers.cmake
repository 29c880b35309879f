# AddressSanitizer and UndefinedBehaviorSanitizer for every target; any report stops the run.
set(sanitize_flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_compile_options(${sanitize_flags})
add_link_options(${sanitize_flags})
