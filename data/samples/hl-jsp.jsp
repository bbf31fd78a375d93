<%@ page contentType="text/html; charset=UTF-8" %>
<html>
<body>
<%-- a JSP comment --%>
<%
  // A small JSP sample.
  int count = 5;
  String name = "visitor";
  for (int i = 0; i < count; i++) { out.println('x'); }
%>
<p>Hello <%= name %></p>
</body>
</html>
